// Reads statements of T-SQL, one JSON object a line on standard input ({"name": ..., "text": ...}), and tells for each
// whether the TransactSQL grammar of node-sql-parser reads it: one JSON line out for each, {"name", "ok", "message"}.
// Two forms its grammar lacks are given to it as the same thing written otherwise: a name db..table as db.dbo.table, and
// a value of the server's (@@ROWCOUNT, which it reads in a select list only, not in a comparison) as a variable.
'use strict';
const readline = require('readline');
const { Parser } = require('node-sql-parser');

const parser = new Parser();
const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  if (!line.trim()) return;
  const { name, text } = JSON.parse(line);
  const written = text.replace(/\b(\w+)\.\.(\w+)/g, '$1.dbo.$2').replace(/@@(\w+)/g, '@$1');
  let result = { name, ok: true, message: '' };
  try {
    parser.astify(written, { database: 'transactsql' });
  } catch (error) {
    result = { name, ok: false, message: String(error.message).split('\n')[0].slice(0, 300) };
  }
  process.stdout.write(JSON.stringify(result) + '\n');
});
