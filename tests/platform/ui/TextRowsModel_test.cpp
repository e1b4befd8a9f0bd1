#include "platform/db/Error.h"
#include "platform/db/PackedRows.h"
#include "platform/ui/TextRowsModel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const ui::ListColumn kModelColumns[] = {
    {"Hosp #", 1000, "HospNum"},
    {"Last Name", 1800, "lastname"},
    {"Adm Date", 1200, "AdmDate"},
};

db::Recordset rowsOf(const QList<QList<QVariant>>& rows)
{
    return db::Recordset(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, rows});
}

QStringList shown(const ui::TextRowsModel& model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.Text(r, column);
    return texts;
}

// Every cell and icon key of the list, row by row.
QList<QStringList> everything(const ui::TextRowsModel& model)
{
    QList<QStringList> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList row{model.IconKey(r)};
        for (int c = 0; c < model.columnCount(); ++c)
            row << model.Text(r, c);
        rows << row;
    }
    return rows;
}

// The rows as a listing hands them over packed.
std::shared_ptr<db::PackedRows> packedOf(const QList<QList<QVariant>>& rows)
{
    auto packed = std::make_shared<db::PackedRows>(4);
    for (const QList<QVariant>& row : rows) {
        for (const QVariant& value : row)
            packed->AddValue(value);
        packed->EndRow();
    }
    return packed;
}

TEST(TextRowsModel, HoldsEachCellsTextIconAndHeadingAndAddsAFillAtOnce)
{
    ui::TextRowsModel model;
    model.SetColumns(kModelColumns);
    QProgressBar bar;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ui::ListFillOptions fill;
    fill.progress = &bar;
    fill.rowIconKey = [](const db::Recordset& row) { return row.Fields("PatientType").Text() == "IN" ? "In" : "Out"; };
    fill.icons = {{"In", QIcon(QPixmap(4, 4))}, {"Out", QIcon(QPixmap(4, 4))}};
    db::Recordset rs = rowsOf({{"1000", "SANTOS", QDateTime(QDate(2026, 9, 3), QTime(8, 13)), "IN"},
                               {"1001", QVariant(), QVariant(), "OUT"},
                               {"1002", "", QDate(2026, 9, 5), "IN"}});
    fill.releaseRows = true;
    EXPECT_EQ(model.Fill(rs, fill), 3);
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_TRUE(rs.Data().rows[0].isEmpty()); // each row let go once listed
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_FALSE(bar.isVisible());

    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.HeaderText(1), "Last Name");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Adm Date");
    EXPECT_EQ(shown(model, 0), QStringList({"1000", "1001", "1002"}));
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS", "", ""}));
    EXPECT_EQ(shown(model, 2), QStringList({"9/3/2026 8:13:00 AM", "", "9/5/2026"}));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "SANTOS");
    EXPECT_EQ(model.IconKey(1), "Out");
    EXPECT_EQ(model.data(model.index(2, 0), ui::kIconKeyRole).toString(), "In");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().cacheKey(), fill.icons["In"].cacheKey());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid()); // the icon stands in column 1 only
    EXPECT_EQ(model.Text(3, 0), "");                                           // outside the rows

    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 3); // the headings stay
}

TEST(TextRowsModel, AFailingFillAddsNoRowAndKeepsTheRowsBefore)
{
    ui::TextRowsModel model;
    model.SetColumns(kModelColumns);
    db::Recordset first = rowsOf({{"1000", "SANTOS", QVariant(), "IN"}});
    model.Fill(first);

    db::Recordset unknown(db::ResultSet{{"HospNum"}, {{QString("1")}}});
    EXPECT_THROW(model.Fill(unknown), db::Error);

    ui::ListFillOptions failing;
    failing.rowWanted = [](const db::Recordset& row) {
        if (row.AbsolutePosition() == 2)
            throw db::Error("Connection lost.");
        return true;
    };
    db::Recordset second = rowsOf({{"2000", "REYES", QVariant(), "IN"}, {"2001", "CRUZ", QVariant(), "IN"}});
    EXPECT_THROW(model.Fill(second, failing), db::Error);
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS"}));

    db::Recordset third = rowsOf({{"3000", "LIM", QVariant(), "IN"}});
    EXPECT_EQ(model.Fill(third), 1);
    EXPECT_EQ(shown(model, 1), QStringList({"SANTOS", "LIM"}));
}

TEST(TextRowsModel, KeepsEveryCellWhole)
{
    // Enough text for many blocks, with cells of every length up to one longer than a block.
    QList<QList<QVariant>> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append({QString::number(i), QString(i % 97, QChar(u'A' + i % 26)), QVariant(), "IN"});
    rows.append({"long", QString(40000, u'Z'), QVariant(), "IN"});
    rows.append({"after", "X", QVariant(), "IN"});
    ui::TextRowsModel model;
    model.SetColumns(kModelColumns);
    db::Recordset rs = rowsOf(rows);
    ASSERT_EQ(model.Fill(rs), int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        ASSERT_EQ(model.Text(i, 0), rows[i][0].toString());
        ASSERT_EQ(model.Text(i, 1), rows[i][1].toString()) << i;
    }
}

TEST(TextRowsModel, SortsByTextStablyAndTheCurrentRowFollowsItsRow)
{
    ui::TextRowsModel model;
    model.SetColumns(kModelColumns);
    db::Recordset rs = rowsOf({{"4", "b", QVariant(), "IN"},
                               {"1", "B", QVariant(), "IN"},
                               {"3", "a", QVariant(), "OUT"},
                               {"2", "B", QVariant(), "IN"}});
    model.Fill(rs);
    QTreeView view;
    view.setModel(&model);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setCurrentIndex(model.index(3, 0)); // "2"

    model.sort(1, Qt::AscendingOrder); // upper case first, equal names keep their order
    EXPECT_EQ(shown(model, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(1, {}));
    EXPECT_EQ(model.IconKey(2), "");

    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(shown(model, 1), QStringList({"b", "a", "B", "B"}));
    EXPECT_EQ(model.Text(view.currentIndex().row(), 0), "2");
    model.sort(3, Qt::AscendingOrder); // no such column: the order stays
    model.sort(-1, Qt::AscendingOrder);
    EXPECT_EQ(shown(model, 1), QStringList({"b", "a", "B", "B"}));

    bool descending[4] = {};
    const auto icon = [](const QString&) { return QIcon(QPixmap(2, 2)); };
    ui::SortByClickedColumn(model, 1, descending, icon);
    EXPECT_EQ(shown(model, 0), QStringList({"4", "3", "2", "1"}));
    EXPECT_EQ(model.HeaderIconKey(0), "ArrowDown");
    EXPECT_EQ(model.HeaderIconKey(2), "Blank");
    ui::SortByClickedColumn(model, 1, descending, icon);
    EXPECT_EQ(model.HeaderIconKey(0), "ArrowUp");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, ui::kIconKeyRole).toString(), "ArrowUp");

    model.SetColumns(kModelColumns); // new headings: no rows, no arrows
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.HeaderIconKey(0), "");
}

// Texts that share their first eight characters, are shorter than eight, are empty or hold characters beyond
// Latin-1 come in the order a comparison of the whole texts gives, ascending and descending, in a list of its
// own and in a listing read in place (which compares its ASCII texts as bytes).
TEST(TextRowsModel, SortsLongShortAndWideTextsAsTheirWholeTextsCompare)
{
    const QStringList texts = {"DELA CRUZ, JUAN",
                               "DELA CRUZ, ANA",
                               "DELA CRU",
                               "DELA",
                               "",
                               "500007B",
                               "1000123",
                               "1000123",
                               "10001230",
                               "PEÑA",
                               "PEZ",
                               "中村",
                               "DELA CRUZ",
                               "Z",
                               "PEÑAFLOR, ANA",
                               "PEÑAFLOR, AL",
                               "PEÑAFLOR",
                               "DELA CRUZ, JUAN"};
    QList<QList<QVariant>> rows;
    for (int i = 0; i < texts.size(); ++i)
        rows.append({QString::number(i), texts[i], QVariant(), "IN"});
    QStringList ascending = texts;
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const QString& a, const QString& b) { return QStringView(a).compare(b) < 0; });
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());

    for (const bool inPlace : {false, true}) {
        ui::TextRowsModel model;
        model.SetColumns(kModelColumns);
        db::Recordset rs =
            inPlace
                ? db::Recordset(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, {}, packedOf(rows)})
                : rowsOf(rows);
        model.Fill(rs);
        model.sort(1, Qt::AscendingOrder);
        EXPECT_EQ(shown(model, 1), ascending) << inPlace;
        // Equal texts keep the order they had, ascending and descending alike.
        EXPECT_LT(shown(model, 0).indexOf("6"), shown(model, 0).indexOf("7")) << inPlace;
        EXPECT_LT(shown(model, 0).indexOf("0"), shown(model, 0).indexOf("17")) << inPlace;
        model.sort(1, Qt::DescendingOrder);
        EXPECT_EQ(shown(model, 1), descending) << inPlace;
        EXPECT_LT(shown(model, 0).indexOf("6"), shown(model, 0).indexOf("7")) << inPlace;
    }
}

// Lists made to meet where a row's key (its first eight characters) ends and the whole comparison begins:
// equal first eights with different tails, shorter and empty texts, a NUL against a text's end, Latin-1,
// wide and surrogate characters at every place, more different characters at each place than a key holds,
// many equal texts. Each sorts, in a list of its own and read in place, ascending and descending, as a
// stable sort of its rows by a comparison of the whole texts; the current row follows its row.
TEST(TextRowsModel, SortsEveryListAsAStableSortByItsWholeTexts)
{
    std::mt19937 random(54);
    // A text of `shortest` to `longest` characters of the alphabet (a surrogate pair is one character).
    const auto pick = [&](const QStringList& alphabet, int shortest, int longest) {
        QString text;
        const int length = std::uniform_int_distribution<int>(shortest, longest)(random);
        for (int i = 0; i < length; ++i)
            text += alphabet[std::uniform_int_distribution<int>(0, int(alphabet.size()) - 1)(random)];
        return text;
    };
    const QStringList digits = QString("0123456789").split("", Qt::SkipEmptyParts);
    const QStringList wideAlphabet = {"A", "a", "Ñ", "中", "\uE000", "\uFFFF", "\U0001D11E", QString(QChar(0))};
    QStringList manyCharacters;
    for (char16_t c = u'\u4E00'; c < u'\u4E00' + 3000; ++c)
        manyCharacters << QString(QChar(c));

    struct Case {
        const char* name;
        QStringList texts;
    };
    QList<Case> cases = {
        {"first eights alike",
         {"10001230", "100012301", "1000123", "10001230", "", "100012300", QString("10001230") + QChar(0), "1000123",
          "1000123A", "10001231", "1", "10001230", QString("1000123") + QChar(0), "100012301",
          // Beyond ASCII after the first eight: UTF-8 puts U+E000 first, the characters' order the clef.
          "ABCDEFGH\uE000", "ABCDEFGH\U0001D11E", "ABCDEFGHIJKLMNOPQ\uE000", "ABCDEFGHIJKLMNOPQ\U0001D11E", "ABCDEFGHZ",
          "ABCDEFGH", "ABCDEFGH\u00FF"}},
        {"two rows", {"B", "A"}},
        {"stay numbers", {}},
        {"wide characters", {}},
        {"more characters than a key holds", {}},
        {"few texts, many rows", {}},
    };
    for (int i = 0; i < 3000; ++i) {
        cases[2].texts << (i % 3 ? QString::number(1000000 + int(random() % 400000)) : pick(digits, 6, 6) + "B");
        cases[3].texts << pick(wideAlphabet, 0, 11);
        cases[4].texts << pick(manyCharacters, 7, 10);
        cases[5].texts << QStringList({"DELA CRUZ", "DELA CRUZ, ANA", "SANTOS", "", "DELA"})[i % 5];
    }

    for (const Case& c : cases) {
        QList<QList<QVariant>> rows;
        for (int i = 0; i < c.texts.size(); ++i)
            rows.append({QString::number(i), c.texts[i], QVariant(), "IN"});
        for (const bool inPlace : {false, true})
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                QStringList expected;
                for (int i = 0; i < c.texts.size(); ++i)
                    expected << QString::number(i);
                std::stable_sort(expected.begin(), expected.end(), [&](const QString& a, const QString& b) {
                    const int compared = QStringView(c.texts[a.toInt()]).compare(c.texts[b.toInt()]);
                    return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
                });
                ui::TextRowsModel model;
                model.SetColumns(kModelColumns);
                db::Recordset rs = inPlace ? db::Recordset(db::ResultSet{
                                                 {"HospNum", "LastName", "AdmDate", "PatientType"}, {}, packedOf(rows)})
                                           : rowsOf(rows);
                model.Fill(rs);
                QTreeView view;
                view.setModel(&model);
                view.setCurrentIndex(model.index(int(c.texts.size()) / 2, 0));
                const QString current = model.Text(view.currentIndex().row(), 0);
                model.sort(1, order);
                EXPECT_EQ(shown(model, 0), expected) << c.name << " " << inPlace << " " << order;
                EXPECT_EQ(model.Text(view.currentIndex().row(), 0), current) << c.name << " " << inPlace;
            }
    }
}

// A packed listing given to an empty list is read in place (closing the listing leaves its rows to the
// list, and no row is released), yet shows, sorts and takes more rows exactly as the same rows copied do:
// dates in the general date form, NULL as "", texts beyond ASCII, numbers, equal texts in their order.
TEST(TextRowsModel, ReadsAPackedListingInPlaceAsItsCopyWouldShowAndSortIt)
{
    const QList<QList<QVariant>> rows = {
        {"1003", QString::fromUtf8("PEÑA"), QDateTime(QDate(2026, 9, 3), QTime(8, 13)), "IN"},
        {qlonglong(17), QVariant(), QDateTime(QDate(2026, 9, 5), QTime(0, 0)), "OUT"},
        {"1001", QString::fromUtf8("中村"), QVariant(), "IN"},
        {"1002", "DELA CRUZ", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), "OUT"},
        {"1002", QString::fromUtf8("\U0001D11E clef"), QDateTime(QDate(2026, 1, 2), QTime(9, 0)), "IN"},
        {"0999", QString::fromUtf8("\uE000 private"), QDateTime(QDate(2026, 1, 2), QTime(9, 0)), "IN"},
        {"1000", "PEZ", QVariant(), "OUT"},
        {"1004", "PEZ", QDateTime(QDate(2025, 12, 31), QTime(8, 0)), "IN"},
    };
    ui::ListFillOptions fill;
    fill.rowIconKey = [](const db::Recordset& row) { return row.FieldText(3) == "IN" ? "In" : "Out"; };
    fill.icons = {{"In", QIcon(QPixmap(4, 4))}, {"Out", QIcon(QPixmap(4, 4))}};
    fill.rowWanted = [](const db::Recordset& row) { return row.FieldText(0) != "1000"; };
    fill.releaseRows = true;

    ui::TextRowsModel copied;
    copied.SetColumns(kModelColumns);
    db::Recordset plain = rowsOf(rows);
    ASSERT_EQ(copied.Fill(plain, fill), 7);

    ui::TextRowsModel inPlace;
    inPlace.SetColumns(kModelColumns);
    const std::shared_ptr<db::PackedRows> packed = packedOf(rows);
    db::Recordset listing(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, {}, packed});
    ASSERT_EQ(inPlace.Fill(listing, fill), 7);
    EXPECT_TRUE(listing.Eof());
    listing.Close();
    EXPECT_GT(packed.use_count(), 1); // the list holds the listing's rows, no copy of them
    EXPECT_FALSE(packed->IsNull(0, 1));
    EXPECT_EQ(inPlace.Text(0, 2), "9/3/2026 8:13:00 AM");
    EXPECT_EQ(inPlace.Text(1, 0), "17");
    EXPECT_EQ(inPlace.IconKey(1), "Out");
    EXPECT_EQ(everything(inPlace), everything(copied));

    for (int column = 0; column < 3; ++column)
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            copied.sort(column, order);
            inPlace.sort(column, order);
            ASSERT_EQ(everything(inPlace), everything(copied)) << column << " " << order;
        }

    // More rows after them: the listing's rows become the list's own, each still where it was shown.
    QTreeView view;
    view.setModel(&inPlace);
    view.setCurrentIndex(inPlace.index(4, 0));
    const QString current = inPlace.Text(4, 0);
    const QList<QList<QVariant>> more = {{"2000", "LIM", QVariant(), "OUT"}};
    db::Recordset morePlain = rowsOf(more);
    db::Recordset moreListing(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, {}, packedOf(more)});
    EXPECT_EQ(copied.Fill(morePlain), 1);
    EXPECT_EQ(inPlace.Fill(moreListing), 1);
    EXPECT_EQ(packed.use_count(), 1);
    EXPECT_EQ(everything(inPlace), everything(copied));
    EXPECT_EQ(inPlace.Text(view.currentIndex().row(), 0), current);
    inPlace.sort(1, Qt::AscendingOrder);
    copied.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(everything(inPlace), everything(copied));
}

// Every change reaches a view as exactly the rows that came and went (Qt's own model checker follows each
// fill, sort and clear), a cleared list shows the icons of its next fill, not those of the one before, and a
// row beyond the list has no icon.
TEST(TextRowsModel, TellsItsViewsExactlyWhatChanged)
{
    static QStringList complaints;
    complaints.clear();
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                complaints << message;
        });
    ui::TextRowsModel model;
    model.SetColumns(kModelColumns);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QPixmap red(4, 4), blue(4, 4), green(4, 4);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    green.fill(Qt::green);
    ui::ListFillOptions fill;
    fill.rowIconKey = [](const db::Recordset& row) { return row.FieldText(3) == "IN" ? "In" : "Out"; };
    fill.icons = {{"In", QIcon(red)}, {"Out", QIcon(blue)}};
    const QList<QList<QVariant>> rows = {
        {"1002", "REYES", QVariant(), "IN"}, {"1000", "SANTOS", QVariant(), "OUT"}, {"1001", "CRUZ", QVariant(), "IN"}};

    db::Recordset copied = rowsOf(rows);
    EXPECT_EQ(model.Fill(copied, fill), 3);
    db::Recordset more = rowsOf({{"1003", "LIM", QVariant(), "OUT"}});
    EXPECT_EQ(model.Fill(more, fill), 1);
    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shown(model, 0), QStringList({"1003", "1002", "1001", "1000"}));
    EXPECT_EQ(model.IconKey(model.rowCount()), "");
    EXPECT_EQ(model.IconKey(-1), "");

    model.Clear();
    fill.icons = {{"Out", QIcon(green)}, {"In", QIcon(blue)}};
    db::Recordset listing(db::ResultSet{{"HospNum", "LastName", "AdmDate", "PatientType"}, {}, packedOf(rows)});
    EXPECT_EQ(model.Fill(listing, fill), 3);
    db::Recordset after = rowsOf({{"0999", "TAN", QVariant(), "OUT"}});
    EXPECT_EQ(model.Fill(after, fill), 1);
    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(shown(model, 1), QStringList({"CRUZ", "REYES", "SANTOS", "TAN"}));
    const auto iconOf = [&](int row) {
        return qvariant_cast<QIcon>(model.data(model.index(row, 0), Qt::DecorationRole)).cacheKey();
    };
    EXPECT_EQ(iconOf(0), fill.icons["In"].cacheKey());
    EXPECT_EQ(iconOf(2), fill.icons["Out"].cacheKey());
    EXPECT_EQ(iconOf(3), fill.icons["Out"].cacheKey());
    model.Clear();

    qInstallMessageHandler(before);
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();
}

} // namespace
