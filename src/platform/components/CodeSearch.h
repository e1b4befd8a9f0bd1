#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace db {
class Connection;
} // namespace db

namespace components {

class clsCodeSearch;

// The item a listing picked: its code, its name and every column of its row (rates, names, ...).
class CodeRecord {
public:
    QString ResultCode;
    QString Name;
    // A column of the picked row as text ("" when absent or NULL), by name in any letter case.
    QString Value(const QString& column) const;
    QString LastName() const { return Value("LastName"); }
    QString FirstName() const { return Value("FirstName"); }
    QString MiddleName() const { return Value("MiddleName"); }
    // The price of a rate class, "A" to "H".
    QString Rate(QChar rateClass) const { return Value(QStringLiteral("Rate") + rateClass.toUpper()); }

    void Clear();
    void Fill(const QVariantMap& row, const QString& codeColumn, const QString& nameColumn);

private:
    QVariantMap row_;
};

// One kind of listing: how its rows are found and which of their columns are the code and the name.
struct ListingKind {
    QString caption;
    // The statement listing the rows that match a criteria text (the criteria already quoted where it
    // goes into SQL); the component is given so that a kind may read OtherSectionID.
    std::function<QString(const clsCodeSearch& search, const QString& criteria)> statement;
    QString codeColumn;
    QString nameColumn;
    QStringList columns;  // shown in the list, in order
    QStringList headings; // their headings
};

// The code-search component: pick-lists of build-file codes by kind. A listing with an exact code finds
// it without a window; anything else lists the matches for the user to pick from (when SearchMode is
// true; with SearchMode false only an exact code is taken).
//
// Kinds known here: 0 addresses, 1 doctors, 2 religions, 7 nationalities, and the section items 12 audiometry, 14 CT
// scan, 17 heart station, 18 laboratory, 20 nuclear medicine, 21 other revenue (section OtherSectionID), 23 physical
// therapy, 25 respiratory therapy, 27 ultrasound, 29 X-ray. Other kinds are added with RegisterListing.
class clsCodeSearch {
public:
    clsCodeSearch();
    ~clsCodeSearch();

    // Set-up at start-up.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    void Initialize_Classes();
    void SetConnection(std::shared_ptr<db::Connection> connection) { connection_ = std::move(connection); }
    db::Connection* Connection() const { return connection_.get(); }

    // The section whose items listing 21 offers.
    QString OtherSectionID;

    // Lets the user pick an item of a kind; true when one was picked, which is then in the kind's record.
    // An unknown kind raises an error.
    bool SearchListing(QString& criteria, int kind);

    // The record of a kind (created empty on first use).
    CodeRecord& Record(int kind);
    CodeRecord& AddressRecord() { return Record(0); }
    CodeRecord& DoctorRecord() { return Record(1); }
    CodeRecord& ReligionRecord() { return Record(2); }
    CodeRecord& NationalityRecord() { return Record(7); }
    CodeRecord& AudioExamRecord() { return Record(12); }
    CodeRecord& CTExamRecord() { return Record(14); }
    CodeRecord& HSExamRecord() { return Record(17); }
    CodeRecord& LABExamRecord() { return Record(18); }
    CodeRecord& NuclearExamRecord() { return Record(20); }
    CodeRecord& OtherRevenueRecord() { return Record(21); }
    CodeRecord& PTExamRecord() { return Record(23); }
    CodeRecord& RTSExamRecord() { return Record(25); }
    CodeRecord& UltraSoundRecord() { return Record(27); }
    CodeRecord& XRayExamRecord() { return Record(29); }

    // Adds or replaces a kind of listing for every component object.
    static void RegisterListing(int kind, ListingKind listing);
    static bool HasListing(int kind);

    // The section code of an item kind ("LB" for 18); "" for kinds that are not section items.
    static QString SectionOfKind(int kind);

private:
    std::shared_ptr<db::Connection> connection_;
    QMap<int, CodeRecord> records_;
};

} // namespace components
