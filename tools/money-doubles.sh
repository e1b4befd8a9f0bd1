#!/usr/bin/env bash
# Lists every variable, member and parameter of a binary floating type (double, float, qreal, a name given to one)
# declared in the libraries that compute money, each with why it is not money, so that the ones still holding money
# stand out.
#
#   tools/money-doubles.sh            every declaration, the explained ones too
#   tools/money-doubles.sh --money    only the ones not explained (exit status 1 when there are any)
#   tools/money-doubles.sh --money ROOT   the same over another tree (the check's own sample)
#
# A declaration is explained by its name (a rate, a percentage, a quantity, a count of days...) or by a
# comment on its line that begins "not money:", for a number whose name does not say so.
set -euo pipefail

# The report windows, whose typed limits are read below.
report_windows=(src/arreports src/reportwindows)
only_money=false
if [[ "${1:-}" == "--money" ]]; then
    only_money=true
    shift
fi
cd "${1:-$(dirname "$0")/..}"

# Every library of the program: a folder left out is where an amount held in a double goes unseen. Three are read
# apart, each for its reason: the language's own number functions (src/platform/lang: Val, CDbl, Format and the
# conversions take and give doubles by what they are; their money is lang::Currency, checked where it is used), the
# embedded server's SQL dialect (its money is a REAL in whole ten-thousandths by design, dialect/Money.h) and its
# demonstration data (whole and half amounts, written once into a new folder).
libraries=()
for dir in src/* src/platform/* src/platform/localserver/*; do
    case "$dir" in
    src/platform | src/platform/localserver | src/platform/lang | src/platform/localserver/dialect | \
        src/platform/localserver/demo) continue ;;
    esac
    [[ -d "$dir" || "$dir" == *.cpp || "$dir" == *.h ]] && libraries+=("$dir")
done

existing=()
for lib in "${libraries[@]}"; do
    [[ -e "$lib" ]] && existing+=("$lib")
done
windows=()
for lib in "${report_windows[@]}"; do
    [[ -d "$lib" ]] && windows+=("$lib")
done

# Words of a name that say it holds a plain number: rates and percentages, quantities (units), counts, days,
# positions and sizes. A name is cut into its words at capitals and underscores ("RANoOfDays" is "ra no of
# days"), so that "discount" is not read as a count.
plain=' rate rates percent percentage pct ratio factor scale quantity qty units unit days day count number num index age hours points weight width height seconds interval row col dpi pixels twips size lines flag sequence counter '

# Each hit is read by one perl process: a process started per line (sed, tr, grep) would cost most of the check's
# time, tens of milliseconds each on a busy machine.
export ONLY_MONEY=$only_money PLAIN=$plain
status=0

# The words of a name or an expression, lower case: cut at capitals and at `cut` (a pattern of separators).
words_perl='
sub words {
    my ($text, $cut) = @_;
    $text =~ s/([a-z0-9])([A-Z])/$1 $2/g;
    $text =~ s/([A-Z]+)([A-Z][a-z])/$1 $2/g;
    $text =~ s/$cut/ /g;
    return split(" ", lc $text);
}
sub plain { my $word = shift; return index($ENV{PLAIN}, " $word ") >= 0; }
my $only_money = $ENV{ONLY_MONEY} eq "true";
my $status = 0;
'

# The binary floating types: double, float, qreal, and every name the tree gives one (`using Pesos = double;`,
# `typedef float Amount;`, an alias of an alias), wherever it is given, since a header's alias is used elsewhere.
floating='double|float|qreal'
for _ in 1 2 3; do
    aliases=$( (grep -rhoE "\busing[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(const[[:space:]]+)?(long[[:space:]]+)?($floating)[[:space:]]*;" \
        --include='*.h' --include='*.cpp' src 2>/dev/null | sed -E 's/^using[[:space:]]+([A-Za-z0-9_]+).*/\1/'
        grep -rhoE "\btypedef[[:space:]]+(const[[:space:]]+)?(long[[:space:]]+)?($floating)[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*;" \
            --include='*.h' --include='*.cpp' src 2>/dev/null | sed -E 's/.*[[:space:]]([A-Za-z0-9_]+)[[:space:]]*;$/\1/') |
        sort -u | paste -sd'|' -) || true
    widened="double|float|qreal${aliases:+|$aliases}"
    [[ "$widened" == "$floating" ]] && break
    floating=$widened
done
export FLOATING=$floating

# Every name declared in a floating type on the line: "double a = 0, b", "const float x", "qreal f(qreal y)", a
# container's or wrapper's elements: "std::vector<double> amounts", "std::optional<double> n"; and a name the type is
# left to the compiler for: "auto refund = 0.0", a lambda "auto net = [](...) -> double", "decltype(0.0) total".
grep -rnE "\b($floating)\b([[:space:]]*(,[^<>;(){}]*)?>)*[[:space:]&*]+[A-Za-z_]|\bauto[[:space:]&*]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*[-+]?([0-9]+\.[0-9]*|\.[0-9]+)|->[[:space:]]*($floating)\b|\bdecltype[[:space:]]*\([^()]*\)[[:space:]&*]+[A-Za-z_]" \
    --include='*.h' --include='*.cpp' "${existing[@]}" |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
    perl -e "$words_perl"'
my $types = $ENV{FLOATING};
while (my $hit = <STDIN>) {
    chomp $hit;
    my ($file, $line, $code) = split(/:/, $hit, 3);
    my @names;
    my %typed;
    while ($code =~ /\b($types)\b(?:\s*(?:,[^<>;(){}]*)?>)*[\s&*]+([A-Za-z_][A-Za-z0-9_:]*)/g) {
        my ($type, $name) = ($1, $2);
        $name =~ s/.*:://;
        push @names, $name;
        $typed{$name} = $type;
    }
    # a name whose type is left to the compiler: a literal with decimals, a lambda returning a binary number
    while ($code =~ /\bauto[\s&*]+([A-Za-z_]\w*)\s*=\s*[-+]?(?:\d+\.\d*|\.\d+)/g) {
        push @names, $1;
        $typed{$1} = "double";
    }
    # a type taken from an expression of one: "decltype(0.0) total", "decltype(rate * 1.5) net"
    while ($code =~ /\bdecltype\s*\(([^()]*)\)[\s&*]+([A-Za-z_]\w*)/g) {
        my ($expression, $name) = ($1, $2);
        next unless $expression =~ /\d\.|\.\d|\b(?:$types)\b/;
        push @names, $name;
        $typed{$name} = "double";
    }
    while ($code =~ /\b([A-Za-z_]\w*)\s*=\s*\[[^\]]*\]\s*\([^)]*\)\s*(?:mutable\s*)?->\s*($types)\b/g) {
        push @names, $1;
        $typed{$1} = $2;
    }
    # the further names of one declaration: "double a = 0, b = 0;"
    my $init = qr/(?:\s*(?:=[^,;()]*|\{[^{}]*\}))?/;
    if ($code =~ /\b($types)\b(?:\s*>)*[\s&*]+[A-Za-z_]\w*$init((?:\s*,\s*[&*]*[A-Za-z_]\w*$init)+)\s*;/) {
        my ($type, $rest) = ($1, $2);
        while ($rest =~ /,\s*[&*]*([A-Za-z_]\w*)/g) {
            push @names, $1;
            $typed{$1} = $type;
        }
    }
    for my $name (@names) {
        my $reason = "";
        if ($code =~ m{//\s*not money:\s*(.*)$}) {
            $reason = $1;
        } else {
            for my $word (words($name, "_")) {
                if (plain($word)) {
                    $reason = "a plain number: its name says $word";
                    last;
                }
            }
            # a type named for a plain number ("using Count = double;") says so of what it declares
            for my $word ($typed{$name} =~ /^(double|float|qreal)$/ ? () : words($typed{$name}, "_")) {
                if ($reason eq "" && plain($word)) {
                    $reason = "a plain number: its type says $word";
                }
            }
        }
        if ($reason eq "") {
            $status = 1;
            print "$file:$line: $name: MONEY?\n";
        } elsif (!$only_money) {
            print "$file:$line: $name: not money: $reason\n";
        }
    }
}
exit $status;' || status=1

# Conversions into a double: every value converted with .toDouble() (or .toFloat()) and, in the embedded server's
# procedures, every lang::Currency made a binary number with .ToDouble() (a procedure binds an amount's text). A
# conversion is explained as a declaration is: by a plain word of what it converts ("rate.toDouble()"), by the double
# the line declares with it (that name says what it holds, above), or by a comment "not money:" on its line.
# The expression each .toDouble( or .ToDouble( of a line converts: names, calls, subscripts, -> and :: read
# backwards from the call, each bracket matched.
grep -rnE '\.(toDouble|toFloat|ToDouble)\(' --include='*.h' --include='*.cpp' "${existing[@]}" |
    grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
    perl -e "$words_perl"'
sub receivers {
    my $code = shift;
    my @found;
    while ($code =~ /\.(toDouble|toFloat|ToDouble)\(/g) {
        my $end = $-[0]; my $k = $end; my $depth = 0;
        while ($k > 0) {
            my $c = substr($code, $k - 1, 1);
            if ($c eq ")" || $c eq "]") { $depth++; }
            elsif ($c eq "(" || $c eq "[") { last if $depth == 0; $depth--; }
            elsif ($depth == 0 && $c !~ /[A-Za-z0-9_.:>]/ && !($c eq "-" && substr($code, $k, 1) eq ">")) { last; }
            $k--;
        }
        push @found, substr($code, $k, $end - $k) . "." . $1;
    }
    return @found;
}
while (my $hit = <STDIN>) {
    chomp $hit;
    my ($file, $line, $code) = split(/:/, $hit, 3);
    next if $code =~ m{//\s*not money:};
    next if $code =~ /\b($ENV{FLOATING})\b[\s&*]+[A-Za-z_]/;
    # a test whether a text is a number ("text.toDouble(&ok);" alone), a flag'"'"'s truth ("... != 0"), a whole
    # number (llround, qRound, a cast to a whole type)
    next if $code =~ /^\s*[A-Za-z_][^=;\n]*\.toDouble\(&[A-Za-z_]+\);|\.toDouble\(\)\s*[!=]=\s*0\b|(llround|qRound|static_cast<(qlonglong|qint64|int|long long)>)\([^;\n]*\.toDouble\(/;
    for my $receiver (receivers($code)) {
        next if $receiver eq "";
        if ($receiver =~ /\.ToDouble$/) {
            next unless $file =~ m{src/platform/localserver/procedures/};
            $status = 1;
            (my $amount = $receiver) =~ s/\.ToDouble$//;
            print "$file:$line: $amount: MONEY? (an amount made a binary number)\n";
            next;
        }
        (my $converted = $receiver) =~ s/\.(toDouble|toFloat)$//;
        my $plain_word = grep { plain($_) } words($converted, "[^A-Za-z0-9]+");
        if (!$plain_word) {
            $status = 1;
            print "$file:$line: $converted: MONEY? (a value converted to a double)\n";
        } elsif (!$only_money) {
            print "$file:$line: $converted: not money: a plain number converted\n";
        }
    }
}
exit $status;' || status=1

# Conversions of a text into a binary number by the standard library (std::stod, std::stof, strtod, atof): explained
# as a conversion by toDouble() is, by a plain word of what it reads, by the double the line declares with it or by a
# comment "not money:" on its line.
# (A tree with none of them is no failure: grep finding nothing ends the pipe with 1.)
{ grep -rnE '\b(stod|stof|stold|strtod|strtof|strtold|atof)[[:space:]]*\(' --include='*.h' --include='*.cpp' "${existing[@]}" ||
    true; } |
    { grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true; } |
    perl -e "$words_perl"'
while (my $hit = <STDIN>) {
    chomp $hit;
    my ($file, $line, $code) = split(/:/, $hit, 3);
    next if $code =~ m{//\s*not money:};
    next if $code =~ /\b($ENV{FLOATING})\b[\s&*]+[A-Za-z_]/;
    while ($code =~ /\b(?:stod|stof|stold|strtod|strtof|strtold|atof)\s*\(/g) {
        my $k = pos($code); my $depth = 0; my $start = $k;
        while ($k < length($code)) {
            my $c = substr($code, $k, 1);
            if ($c eq "(") { $depth++; }
            elsif ($c eq ")") { last if $depth == 0; $depth--; }
            $k++;
        }
        my $read = substr($code, $start, $k - $start);
        my $plain_word = grep { plain($_) } words($read, "[^A-Za-z0-9]+");
        if (!$plain_word) {
            $status = 1;
            print "$file:$line: $read: MONEY? (a text converted to a binary number)\n";
        } elsif (!$only_money) {
            print "$file:$line: $read: not money: a plain number converted\n";
        }
    }
}
exit $status;' || status=1

# Readings by the leading number in the report windows: lang::Val reads the number a text begins with as a binary
# number and stops at a comma, which is right for a rate or a quantity; a limit or an amount the clerk typed is money,
# read as the amount it stands for (reportwindows::BalanceLimitOf: "2,000.00" is 2,000.00, never 2). A reading is
# explained as a conversion is: by a plain word of what it reads ("txtRate->text()"), by the double the line declares
# with it, or by a comment "not money:" on its line.
if ((${#windows[@]})); then
    grep -rnE '\blang::Val\(' --include='*.h' --include='*.cpp' "${windows[@]}" |
        grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' |
        perl -e "$words_perl"'
while (my $hit = <STDIN>) {
    chomp $hit;
    my ($file, $line, $code) = split(/:/, $hit, 3);
    next if $code =~ m{//\s*not money:};
    next if $code =~ /\b($ENV{FLOATING})\b[\s&*]+[A-Za-z_]/;
    while ($code =~ /\blang::Val\(/g) {
        my $k = pos($code); my $depth = 0; my $start = $k;
        while ($k < length($code)) {
            my $c = substr($code, $k, 1);
            if ($c eq "(") { $depth++; }
            elsif ($c eq ")") { last if $depth == 0; $depth--; }
            $k++;
        }
        my $read = substr($code, $start, $k - $start);
        my $plain_word = grep { plain($_) } words($read, "[^A-Za-z0-9]+");
        if (!$plain_word) {
            $status = 1;
            print "$file:$line: $read: MONEY? (an amount read by its leading number)\n";
        } elsif (!$only_money) {
            print "$file:$line: $read: not money: a plain number read by its leading number\n";
        }
    }
}
exit $status;' || status=1
fi

# A "not money:" mark on a line that declares no binary number, converts none (a procedure's NumberArgument among
# them) and reads none by its leading number explains nothing: it would hide one written there later.
# A comment line of its own is prose for the reader, not a mark.
{ grep -rnE '//[[:space:]]*not money:' --include='*.h' --include='*.cpp' "${existing[@]}" || true; } |
    { grep -vE '^[^:]+:[0-9]+:[[:space:]]*//' || true; } |
    perl -e '
my $status = 0;
while (my $hit = <STDIN>) {
    chomp $hit;
    my ($file, $line, $code) = split(/:/, $hit, 3);
    (my $before = $code) =~ s{//\s*not money:.*$}{};
    next if $before =~ /\b($ENV{FLOATING})\b/ || $before =~ /\bauto\b[^;]*=\s*[-+]?(?:\d+\.\d*|\.\d+)/ ||
        $before =~ /\bdecltype\s*\(/ || $before =~ /\.(?:toDouble|toFloat|ToDouble)\(/ ||
        $before =~ /\b(?:stod|stof|stold|strtod|strtof|strtold|atof)\s*\(/ || $before =~ /\blang::Val\(/ ||
        $before =~ /\bNumberArgument\s*\(/;
    $status = 1;
    print "$file:$line: a \"not money:\" mark on a line with nothing to explain\n";
}
exit $status;' || status=1

exit $status
