#!/usr/bin/env bash
# Lists every `double` variable, member and parameter declared in the libraries that compute money, each
# with why it is not money, so that the ones still holding money stand out.
#
#   tools/money-doubles.sh            every declaration, the explained ones too
#   tools/money-doubles.sh --money    only the ones not explained (exit status 1 when there are any)
#   tools/money-doubles.sh --money ROOT   the same over another tree (the check's own sample)
#
# A declaration is explained by its name (a rate, a percentage, a quantity, a count of days...) or by a
# comment on its line that begins "not money:", for a number whose name does not say so.
set -euo pipefail

libraries=(src/discounts src/posting src/payroll src/partition src/allocation src/breakdown src/doctors src/notes
    src/rentals src/dataclasses src/statements src/ledger src/arreports src/core src/invoicing
    src/platform/localserver/procedures src/platform/components src/platform/report)
only_money=false
if [[ "${1:-}" == "--money" ]]; then
    only_money=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"

existing=()
for lib in "${libraries[@]}"; do
    [[ -d "$lib" ]] && existing+=("$lib")
done

# Words of a name that say it holds a plain number: rates and percentages, quantities (units), counts, days,
# positions and sizes. A name is cut into its words at capitals and underscores ("RANoOfDays" is "ra no of
# days"), so that "discount" is not read as a count.
plain=' rate rates percent percentage pct ratio factor scale quantity qty units unit days day count number num index age hours points weight width height seconds interval row col dpi pixels twips size lines flag sequence counter '

status=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    code=${rest#*:}
    # Every name declared double on the line: "double a = 0, b", "const double x", "double f(double y)".
    names=$(grep -oE '\bdouble\b[[:space:]&*]+[A-Za-z_][A-Za-z0-9_:]*' <<<"$code" | awk '{print $NF}' | tr -d '&*' |
        sed 's/.*:://')
    for name in $names; do
        reason=""
        if [[ "$code" =~ //[[:space:]]*not\ money:[[:space:]]*(.*)$ ]]; then
            reason="${BASH_REMATCH[1]}"
        else
            for word in $(sed -E 's/([a-z0-9])([A-Z])/\1 \2/g; s/([A-Z]+)([A-Z][a-z])/\1 \2/g; s/_/ /g' <<<"$name" |
                tr '[:upper:]' '[:lower:]'); do
                if [[ "$plain" == *" $word "* ]]; then
                    reason="a plain number: its name says $word"
                    break
                fi
            done
        fi
        if [[ -z "$reason" ]]; then
            status=1
            echo "$file:$line: $name: MONEY?"
        elif ! $only_money; then
            echo "$file:$line: $name: not money: $reason"
        fi
    done
done < <(grep -rnE '\bdouble\b[[:space:]&*]+[A-Za-z_]' --include='*.h' --include='*.cpp' "${existing[@]}" |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')

# Conversions into a double: every value converted with .toDouble() and, in the embedded server's procedures,
# every lang::Currency made a binary number with .ToDouble() (a procedure binds an amount's text). A conversion is
# explained as a declaration is: by a plain word of what it converts ("rate.toDouble()"), by the double the line
# declares with it (that name says what it holds, above), or by a comment "not money:" on its line.
# The expression each .toDouble( or .ToDouble( of a line converts, one a line: names, calls, subscripts, ->
# and :: read backwards from the call, each bracket matched.
receivers() {
    perl -ne 'while (/\.(toDouble|ToDouble)\(/g) {
        my $end = $-[0]; my $k = $end; my $depth = 0;
        while ($k > 0) {
            my $c = substr($_, $k - 1, 1);
            if ($c eq ")" || $c eq "]") { $depth++; }
            elsif ($c eq "(" || $c eq "[") { last if $depth == 0; $depth--; }
            elsif ($depth == 0 && $c !~ /[A-Za-z0-9_.:>]/ && !($c eq "-" && substr($_, $k, 1) eq ">")) { last; }
            $k--;
        }
        print substr($_, $k, $end - $k), ".", $1, "\n";
    }'
}
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    code=${rest#*:}
    [[ "$code" =~ //[[:space:]]*not\ money: ]] && continue
    grep -qE '\bdouble\b[[:space:]&*]+[A-Za-z_]' <<<"$code" && continue
    # a test whether a text is a number ("text.toDouble(&ok);" alone), a flag's truth ("... != 0"), a whole number
    # (llround, qRound, a cast to a whole type)
    grep -qE '^[[:space:]]*[A-Za-z_][^=;]*\.toDouble\(&[A-Za-z_]+\);|\.toDouble\(\)[[:space:]]*[!=]=[[:space:]]*0\b|(llround|qRound|static_cast<(qlonglong|qint64|int|long long)>)\([^;]*\.toDouble\(' <<<"$code" && continue
    while IFS= read -r receiver; do
        [[ -z "$receiver" ]] && continue
        if [[ "$receiver" == *.ToDouble ]]; then
            [[ "$file" == *src/platform/localserver/procedures/* ]] || continue
            status=1
            echo "$file:$line: ${receiver%.ToDouble}: MONEY? (an amount made a binary number)"
            continue
        fi
        plain_word=false
        for word in $(sed -E 's/([a-z0-9])([A-Z])/\1 \2/g; s/([A-Z]+)([A-Z][a-z])/\1 \2/g; s/[^A-Za-z0-9]+/ /g' \
            <<<"${receiver%.toDouble}" | tr '[:upper:]' '[:lower:]'); do
            [[ "$plain" == *" $word "* ]] && plain_word=true
        done
        if ! $plain_word; then
            status=1
            echo "$file:$line: ${receiver%.toDouble}: MONEY? (a value converted to a double)"
        elif ! $only_money; then
            echo "$file:$line: ${receiver%.toDouble}: not money: a plain number converted"
        fi
    done < <(receivers <<<"$code")
done < <(grep -rnE '\.(toDouble|ToDouble)\(' --include='*.h' --include='*.cpp' "${existing[@]}" |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')

exit $status
