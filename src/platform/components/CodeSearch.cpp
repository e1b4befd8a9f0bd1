/*
 * Finds rows of build-file codes by kind and keeps the row the user picked. One table, shared by
 * the whole process, maps a kind number to its ListingKind; SearchListing looks the kind up, lets
 * its statement turn the criteria into SQL, runs that on the object's connection through PickRow,
 * and fills the CodeRecord of that kind. The connection and the records belong to each
 * clsCodeSearch object, so a listing registered once serves all objects while their picks stay
 * apart. SetConnection must come before the first search.
 */
#include "platform/components/CodeSearch.h"

#include "platform/components/frmCodeList.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/SqlText.h"

namespace components {

namespace {

// Ties a listing number to its section code and window caption. Both listings() and SectionOfKind
// read these rows, so a section added here is known to both.
struct SectionKind {
    int kind;
    const char* section;
    const char* caption;
};

// Kind 21 is left out because its section is not fixed: it is read from OtherSectionID at each
// search.
const SectionKind kSections[] = {
    {12, "AU", "Audiometry Exams"},          {14, "CT", "CT Scan Exams"},          {17, "HS", "Heart Station Exams"},
    {18, "LB", "Laboratory Exams"},          {20, "NU", "Nuclear Medicine Exams"}, {23, "PT", "Physical Therapy Exams"},
    {25, "PA", "Respiratory Therapy Exams"}, {27, "US", "Ultrasound Exams"},       {29, "XR", "X-Ray Exams"},
};

// The items of one section, as the build file's help procedure lists them ("2": the list of a search).
QString sectionItems(const QString& section, const QString& criteria)
{
    // Both texts are quoted because they become part of the statement. Unlike the table listings
    // below, no "%" is added to the criteria here; the procedure gets the text as typed.
    return "Build_File.dbo.Help_SearchExams '2', " + db::Quote(section) + ", " + db::Quote(criteria);
}

// The table is built on the first call and handed out by reference afterwards, so what
// RegisterListing inserts is seen by every later search.
QMap<int, ListingKind>& listings()
{
    static QMap<int, ListingKind> kinds = [] {
        QMap<int, ListingKind> known;
        known.insert(0,
                     ListingKind{"Addresses",
                                 [](const clsCodeSearch&, const QString& criteria) {
                                     // The "%" is added before quoting so that it lands inside the
                                     // SQL literal: "Man" searches for codes or towns beginning
                                     // with Man, and an empty criteria becomes "%" alone, which
                                     // matches any value that is not NULL.
                                     const QString like = db::Quote(criteria + "%");
                                     return "Select ZipCode, Town, Province From Build_File..tbcoAddress Where ZipCode "
                                            "like " +
                                            like + " or Town like " + like + " Order By Town";
                                 },
                                 "ZipCode",
                                 "Town",
                                 {"ZipCode", "Town", "Province"},
                                 {"Zip Code", "Town", "Province"}});
        known.insert(
            1, ListingKind{"Doctors",
                           [](const clsCodeSearch&, const QString& criteria) {
                               const QString like = db::Quote(criteria + "%");
                               // Each name part is wrapped in isnull because adding NULL to a text
                               // gives NULL in SQL Server, which would blank the whole DoctorName.
                               // Cruz, Ana with no middle name gives "Cruz, Ana " and Fill trims
                               // the last blank. The separate name columns are selected as well,
                               // though not shown, so that LastName(), FirstName() and
                               // MiddleName() find them in the record.
                               return "Select DoctorID, LastName, FirstName, MiddleName, isnull(LastName,'') + ', ' + "
                                      "isnull(FirstName,'') + ' ' + isnull(MiddleName,'') as DoctorName From "
                                      "Build_File..tbCoDoctor Where DoctorID like " +
                                      like + " or LastName like " + like + " Order By LastName, FirstName";
                           },
                           "DoctorID",
                           "DoctorName",
                           {"DoctorID", "DoctorName"},
                           {"Code", "Doctor"}});
        known.insert(
            2, ListingKind{"Religions",
                           [](const clsCodeSearch&, const QString& criteria) {
                               const QString like = db::Quote(criteria + "%");
                               return "Select ReligionID, Religion From Build_File..tbCoReligion Where ReligionID "
                                      "like " +
                                      like + " or Religion like " + like + " Order By Religion";
                           },
                           "ReligionID",
                           "Religion",
                           {"ReligionID", "Religion"},
                           {"Code", "Religion"}});
        known.insert(7,
                     ListingKind{"Nationalities",
                                 [](const clsCodeSearch&, const QString& criteria) {
                                     const QString like = db::Quote(criteria + "%");
                                     return "Select NationalityID, Nationality From Build_File..tbCoNationality Where "
                                            "NationalityID like " +
                                            like + " or Nationality like " + like + " Order By Nationality";
                                 },
                                 "NationalityID",
                                 "Nationality",
                                 {"NationalityID", "Nationality"},
                                 {"Code", "Nationality"}});
        for (const SectionKind& section : kSections) {
            // Captured by value below, since the statement is called long after this loop has
            // ended.
            const QString code = QString::fromLatin1(section.section);
            known.insert(section.kind, ListingKind{QString::fromLatin1(section.caption),
                                                   [code](const clsCodeSearch&, const QString& criteria) {
                                                       return sectionItems(code, criteria);
                                                   },
                                                   "Code",
                                                   "Description",
                                                   {"Code", "Description"},
                                                   {"Code", "Description"}});
        }
        known.insert(21, ListingKind{"Other Revenue Items",
                                     [](const clsCodeSearch& search, const QString& criteria) {
                                         // Read when the statement is built, not when the kind is
                                         // registered, so OtherSectionID must be set before
                                         // listing 21 is searched.
                                         return sectionItems(search.OtherSectionID, criteria);
                                     },
                                     "Code",
                                     "Description",
                                     {"Code", "Description"},
                                     {"Code", "Description"}});
        return known;
    }();
    return kinds;
}

} // namespace

// Walks the row instead of looking the key up, because QMap keys are case-sensitive and callers
// may spell a column differently from the query. A caller cannot tell a NULL from a missing
// column: both give an empty text.
QString CodeRecord::Value(const QString& column) const
{
    for (auto it = row_.constBegin(); it != row_.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value().isNull() ? QString() : it.value().toString();
    return QString();
}

void CodeRecord::Clear()
{
    ResultCode.clear();
    Name.clear();
    row_.clear();
}

// The row is stored first because Value reads from it. The code and name are trimmed copies; Value
// itself still returns the column untrimmed.
void CodeRecord::Fill(const QVariantMap& row, const QString& codeColumn, const QString& nameColumn)
{
    row_ = row;
    ResultCode = Value(codeColumn).trimmed();
    Name = Value(nameColumn).trimmed();
}

clsCodeSearch::clsCodeSearch() = default;
clsCodeSearch::~clsCodeSearch() = default;

// Forgets all picks but keeps the connection and the registered listings. A reference obtained
// from Record before this call must not be used after it.
void clsCodeSearch::Initialize_Classes()
{
    records_.clear();
}

// The index operator inserts an empty record for a number not yet used, so this works before any
// search and even for a kind that has no listing.
CodeRecord& clsCodeSearch::Record(int kind)
{
    return records_[kind];
}

void clsCodeSearch::RegisterListing(int kind, ListingKind listing)
{
    listings().insert(kind, std::move(listing));
}

bool clsCodeSearch::HasListing(int kind)
{
    return listings().contains(kind);
}

// Looks only at the fixed sections, so kind 21 and kinds added by RegisterListing give an empty
// text.
QString clsCodeSearch::SectionOfKind(int kind)
{
    for (const SectionKind& section : kSections)
        if (section.kind == kind)
            return QString::fromLatin1(section.section);
    return QString();
}

// Returns false when nothing was picked and then leaves the kind's record as it was, so an earlier
// pick survives a cancelled search. Callers should test the result before reading the record.
bool clsCodeSearch::SearchListing(QString& criteria, int kind)
{
    const auto found = listings().constFind(kind);
    if (found == listings().constEnd())
        throw db::Error(QString("The code search has no listing of kind %1.").arg(kind));
    if (!connection_)
        throw db::Error("The code search has no connection.");
    // A copy, so the search keeps its own listing even if RegisterListing replaces the entry
    // before PickRow returns.
    const ListingKind listing = found.value();
    // Builds the statement afresh for whatever text it is given. It holds this object's pointer,
    // so it may only be used while the object lives.
    auto source = [this, listing](const QString& text) { return connection_->Execute(listing.statement(*this, text)); };
    QVariantMap picked;
    if (!PickRow(listing.caption, criteria, listing.codeColumn, source, listing.columns, listing.headings, picked,
                 SearchMode))
        return false;
    Record(kind).Fill(picked, listing.codeColumn, listing.nameColumn);
    return true;
}

} // namespace components
