/*
 * Gives report tests a layout to open, rows to fill it with and a plain-text view of the result.
 * Layout text goes to disk through a temporary folder, because a report is opened by its path, and
 * the canned rows can be handed out by a FakeConnection in answer to the layout's command. The
 * filled document is then flattened to one string per body line, so a test compares string lists
 * instead of cells and styles.
 */
#pragma once

#include "FakeConnection.h"

#include "support/QtPrinters.h"

#include "platform/report/Report.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A collections listing grouped by account: page header with the two report texts, a group header and
// footer, a detail row with a running total, a report footer with grand totals, page numbers.
inline const char* const kCollectionsLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<Report name="collections" size="9" margins="720,720,720,720">
  <Parameters>
    <Parameter name="Company" type="String"/>
    <Parameter name="Year" type="Number"/>
    <Parameter name="AsOf" type="Date"/>
  </Parameters>
  <Tables>
    <Table name="Pay" location="Patient_Data.dbo.tbPayments">
      <Command>SELECT * FROM {Location} WHERE Company = {?Company} AND Yr = {?Year} AND Dt &lt;= {?AsOf}</Command>
    </Table>
  </Tables>
  <PageHeader>
    <Row><Field x="0" w="10800" align="center" bold="true" size="11" source="#HeaderText1"/></Row>
    <Row><Field x="0" w="10800" align="center" source="#HeaderText2"/></Row>
    <Row><Text x="0" w="3000" bold="true">Patient</Text><Text x="6000" w="2000" align="right" bold="true">Amount</Text></Row>
    <Row><Rule x="0" w="10800"/></Row>
  </PageHeader>
  <Groups>
    <Group source="Pay.Account">
      <Header><Row><Text x="0" w="6000" bold="true">Account: {Pay.Account}</Text></Row></Header>
      <Footer><Row><Text x="3000" w="3000">Subtotal</Text><Total x="6000" w="2000" align="right" source="Pay.Amount" format="#,##0.00"/></Row></Footer>
    </Group>
  </Groups>
  <Detail>
    <Row>
      <Field x="0" w="3000" source="Pay.Name"/>
      <Field x="3000" w="1500" source="Pay.Dt" format="mm/dd/yyyy"/>
      <Field x="6000" w="2000" align="right" source="Pay.Amount" format="#,##0.00"/>
      <Total x="8000" w="1500" align="right" source="Pay.Amount" format="#,##0.00"/>
    </Row>
  </Detail>
  <ReportFooter>
    <Row>
      <Text x="3000" w="3000" bold="true">Grand Total</Text>
      <Total x="6000" w="2000" align="right" bold="true" source="Pay.Amount" format="#,##0.00"/>
      <Total x="8000" w="1500" align="right" source="Pay.Name" function="count"/>
    </Row>
  </ReportFooter>
  <PageFooter><Row><Field x="0" w="10800" align="right" source="#PageNofM"/></Row></PageFooter>
</Report>
)";

// The column names must match the Pay fields the layout refers to. Accounts arrive interleaved (B,
// A, B, A), so the rows alone do not put a group together. By account the amounts are 1234.5 +
// 65.4 = 1299.90 for A and 100.10 + 0.2 = 100.30 for B, 1400.20 over four names in all.
inline db::ResultSet CollectionRows()
{
    return Rows({"Account", "Name", "Dt", "Amount"},
                {{QString("B"), QString("SANTOS, ANA"), QString("2026-03-01 00:00:00.000"), 100.10},
                 {QString("A"), QString("CRUZ, JUAN"), QString("2026-03-02 00:00:00.000"), 1234.5},
                 {QString("B"), QString("REYES, LITO"), QString("2026-03-03 00:00:00.000"), 0.2},
                 {QString("A"), QString("DIAZ, MARIA"), QString("2026-03-04 00:00:00.000"), 65.4}});
}

// A temporary folder holding layout files written by the test.
class LayoutFolder {
public:
    QString Write(const QString& name, const QByteArray& xml)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        // ADD_FAILURE marks the test failed but does not leave the method, so the path is still
        // returned.
        if (!file.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << path.toStdString();
        // The file is closed, and its buffer flushed, when it goes out of scope on return, so the
        // caller can open the path at once.
        file.write(xml);
        return path;
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

private:
    // Deletes the folder and its files when destroyed, so paths given out hold only while this
    // object lives.
    QTemporaryDir dir_;
};

// The texts of a line's cells, joined with "|" (empty cells and rules left out).
inline QString LineText(const report::Line& line)
{
    QStringList parts;
    for (const report::Cell& c : line.cells)
        if (!c.style->rule && !c.text.isEmpty())
            parts << c.text;
    return parts.join(u'|');
}

// A line with only rules or empty cells still adds an empty string, which keeps indexes equal to
// those in doc.body.
inline QStringList BodyTexts(const report::Document& doc)
{
    QStringList out;
    for (const report::Line& l : doc.body)
        out << LineText(l);
    return out;
}

// Runs a command and gives its standard output.
inline QString RunProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // Waits at most 30 seconds; a program that cannot start yields an empty string.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
