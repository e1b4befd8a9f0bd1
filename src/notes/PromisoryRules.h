#pragma once

#include "platform/db/RecordCheck.h"
#include "platform/lang/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>

// The promissory note of a stay as the window holds it, and what is sent and printed from it: the
// statements of the note's window, the readings of its amount boxes and the values of its prints.
namespace notes {

// A date as the notes send and print it: "MM/dd/yyyy".
QString DateText(const QDate& date);
// The business day of the session, the date a new note or notice starts with.
QDate BusinessDay();

// ---- Statements ----
QString LoadPromisorySql(const QString& stay);
// The next number over every stay's note: the highest stored, plus one.
QString NextPnNumberSql();
QString InfoCountSql(const QString& stay);
QString LoadCoMakersSql(const QString& code);
QString CoMakersUtilitySql(const QString& code);
// The pick-list's query, "##" standing for the search text.
QString CoMakersUtilityQuery();
QString LoadPFSql(const QString& stay);

// The number of a new note from the next-number query's value: eight digits, "00000001" when no note is
// stored (no row or NULL).
QString PnNumberText(const QVariant& next);

// ---- Readings of the amount boxes ----
// The leading number of a box (blanks and a sign, digits with one point; "" and text 0, and so is a number
// beyond the range of money), as money.
lang::Currency LeadingAmount(const QString& text);
// A running total as the boxes show it: plain decimal, no grouping, no fixed decimals ("1500.5").
QString TotalText(lang::Currency amount);
// An amount as the save sends it: commas among the digits ignored, then the leading number ("1,234.50"
// 1234.5, "12%" 12, "" 0), written bare with a point.
QString SavedAmount(const QString& text);
// An amount as a report takes it: the report engine reads its numbers as doubles, so an amount becomes one
// only here, where it is handed over.
QVariant ReportAmount(lang::Currency amount);
// The professional fee as the window shows it after opening: "#,###,#00.00" (5 is "05.00").
QString ProfFeeText(const QVariant& fee);

// ---- The note ----
struct PromisoryNote {
    // Set by the opener.
    QString stay, hospNum, dcrDate, patientName, address, telNum, confinementDate;
    QString pnNumber;
    QDate dueDate, noticeDate;
    QString remarks; // plain text
    QString amount, interestRate, deduction, total, pf, arBalance, loa, creditCard, mbf;
    QString approvedBy, admitting, billing, receivable, collateral, terms;
    // Rows 1 to 5 of the maker grid: column 1 (code), 2 (name), 3 (address), 4 (telephone).
    std::array<QString, 5> codes;
    std::array<QString, 5> names, addresses, telephones;
    std::array<QString, 6> additional, additionalValue;
    std::array<QString, 4> guarantee;
    std::array<QString, 7> description, scheduleAmount;
    std::array<QDate, 7> scheduleDate;
    // TCT, RCM, CHM, post-dated checks, others.
    std::array<bool, 5> collateralKinds{};
    // The doctor the MD list shows ("" for its blank item).
    QString doctor;
};

// "DEFAULT" and QWT keep the additional items a second time: 76 values instead of 70, and their load
// shows those.
bool KeepsAdditionalTexts(const QString& clientCode);

QString UpdatePromisorySql(const PromisoryNote& note, const QString& clientCode);
// YUTE's collateral kinds, written after the note.
QString CollateralFlagsSql(const PromisoryNote& note);
// Saves the note on `connection`, inside its open transaction, and answers its number: the stay's own when
// it has one, else the next over all notes, settled while the notes are held against every other
// workstation, so that two workstations never give two notes one number. A note the window `loaded` (its
// stored row; empty for a new note) is written back whole only over that row: changed since on another
// workstation, the save is refused naming what changed. A new note is refused, naming the note, when the stay
// has one by the time it is saved.
QString SavePromisoryNote(db::Connection& connection, PromisoryNote note, const QString& clientCode,
                          const db::RecordRead& loaded = {});

// The doctors' fees a note states (the stay's fees still to pay, doctor by doctor), kept with the note on `connection`
// as it is signed, in place of any kept before: its print and every reprint state them whatever the stay's fees did
// since. The save keeps them; a note signed by an earlier release, which kept none, keeps those of its first reprint.
void KeepNoteFees(db::Connection& connection, const QString& stay);
bool NoteFeesKept(db::Connection& connection, const QString& stay);

enum class NotePrint {
    SavePrint,   // "\PromissoryNote.rpt", 68 values
    SavePrintV2, // "\PromissoryNoteV2.rpt", 69 values
    Reprint      // "\PromissoryNote.rpt", 42 values, marked "REPRINT"
};
QString NoteReportFile(NotePrint print);
QVariantList NoteReportValues(const PromisoryNote& note, NotePrint print);
// The doctors' note: 7 values, 4 on a reprint. `user` is the logged-in user's display name.
QVariantList DoctorsNoteValues(const PromisoryNote& note, bool reprint, const QString& user);

} // namespace notes
