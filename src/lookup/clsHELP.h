#pragma once

#include "platform/lang/Currency.h"
#include <QString>

// The item look-up: Help_FindItem takes the exact match of the caller's query when there is one and
// otherwise lets the user pick from the caller's list in frmHelpSearch. Also an exam's amount, a
// section check and the professional-fee update of an exam.
class clsHELP {
public:
    QString ItemAmount;     // "######0.00", or empty
    QString HelpCaption;    // heading of the search window
    QString SQLQuerySearch; // list query: code and description first
    QString sqlQuery;       // exact-match query: columns Code, Description (RateF for an amount)
    QString ItemDescription;
    QString ItemCode;
    QString ServerName;

    // Finds the item of the exact-match query or lets the user pick one; true with ItemCode and
    // ItemDescription (and ItemAmount when a revenue id is given) set.
    bool Help_FindItem(const QString& strItem, const QString& strRevenueID);
    // Writes the five professional-fee rates of an exam; an error is shown and gives false.
    bool Update_ProfFee(const QString& strRevenueID, const QString& strExamID, lang::Currency fltProfFeeA,
                        lang::Currency fltProfFeeB, lang::Currency fltProfFeeC, lang::Currency fltProfFeeD,
                        lang::Currency fltProfFeeE);
    bool SectionExists(const QString& strGRevenueID, const QString& strGSectionID);
    // The amount (RateE) of an exam, "0.00" when the exam is not found.
    QString GetAmount(const QString& strRevID, const QString& strCode);
};

namespace lookup {
QString ExamAmountSql(const QString& revenueId, const QString& code);
QString SectionExistsSql(const QString& revenueId, const QString& sectionId);
QString UpdateProfFeeSql(const QString& revenueId, const QString& examId, const lang::Currency fees[5]);
} // namespace lookup
