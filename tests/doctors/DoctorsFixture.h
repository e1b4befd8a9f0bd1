#pragma once

#include "core/ModTOLV.h"
#include "core/Openers.h"
#include "core/frmReportViewervbModal.h"
#include "doctors/DoctorsCommands.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSelectQuarter.h"
#include "lookup/ctlGrid.h"
#include "platform/components/Billing.h"
#include "platform/components/CodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/fees/DoctorsFees.h"
#include "platform/lang/Amounts.h"
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"
#include "platform/report/Report.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DatePicker.h"
#include "support/PinnedClock.h"
#include "support/UiTest.h"
#include "support/db/EmbeddedDatabase.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// The clerk "00123" on 12/10/2026, client KRV, two doctors with their bank accounts and tax rates, and the
// fees of early December: in-patient card lines of both doctors (5,000.00 at 3% and 1,234.50 at 0.5%), one
// in-patient check line (8,000.00), in-patient cash lines (4,000.00 and 2,000.00), an out-patient card line
// and an AR patient's line.
class DoctorsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 10), QTime(9, 0))};
    QTemporaryDir profile_;

    void SetUp() override
    {
        Open();
        // The server dates a posting by its own clock: it keeps the workstation's day, as the hospital's does.
        server_->SetClock(QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::ClientCode = "KRV";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::HospitalAddress = "1 Main St.";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        ModTOLV::CodeSearch = std::make_shared<components::clsCodeSearch>();
        ModTOLV::CodeSearch->SetConnection(connection_);
        qputenv("USERPROFILE", profile_.path().toUtf8());
        doctors::RegisterCommands();
        exec({"INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) "
              "VALUES ('1001', 'ALCANTARA', 'RAMON', '0012-3456-78', 10)",
              "INSERT INTO Build_File..tbCoDoctor (DoctorID, LastName, FirstName, BankAccount, WithholdingTax) "
              "VALUES ('1002', 'BUENAVENTURA', 'CARMELA', '0012-3456-79', 15)",
              line("2026-12-01", "1001", "26000101", "DELA CRUZ, JUAN", "I", "CD", "5000", "3"),
              line("2026-12-02", "1002", "26000102", "SANTOS, MARIA", "I", "CD", "1234.5", "0.5"),
              line("2026-12-03", "1002", "26000103", "REYES, JOSE", "I", "CD", "700", "0"),
              line("2026-12-02", "1001", "26000104", "GARCIA, ANA", "I", "CH", "8000", "0"),
              line("2026-12-03", "1002", "26000105", "BAUTISTA, ELENA", "I", "CC", "4000", "0"),
              line("2026-12-04", "1001", "26000106", "RAMOS, ROMEO", "I", "CC", "2000", "0"),
              line("2026-12-04", "1001", "T2600201", "AQUINO, TERESA", "O", "CD", "1500", "3"),
              line("2026-12-05", "1002", "26000107", "PASCUAL, ANDRES", "A", "CC", "9000", "0")});
    }

    // The workstation and the server move to 9:00 of another day.
    void workOn(QDate day)
    {
        clock.Set(QDateTime(day, QTime(9, 0)));
        server_->SetClock(QDateTime(day, QTime(9, 0)));
    }

    static QString line(const char* day, const char* doctor, const char* stay, const char* patient,
                        const char* patientClass, const char* paid, const char* amount, const char* rate)
    {
        return QString("INSERT INTO Billing..tbBillDoctorsFee (TransDate, DoctorID, IDNum, PatientName, PatientClass, "
                       "PaymentType, Amount, Rate, PaidDate, ClearingDays, Remarks) VALUES ('%1 10:00', '%2', '%3', "
                       "'%4', '%5', '%6', %7, %8, '%1', 3, 'REMARK')")
            .arg(day, doctor, stay, patient, patientClass, paid, amount, rate);
    }

    void run(const char* command)
    {
        const openers::Command found = openers::FindCommand(QString::fromLatin1(command));
        ASSERT_TRUE(found) << command;
        found();
    }
    // Opens a mode of the disbursement window with every tab's period set to December 1 to 10.
    frmPerDoctorPerOR& openDecember(const char* command)
    {
        run(command);
        frmPerDoctorPerOR& w = frmPerDoctorPerOR::Default();
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(QDate(2026, 12, 1));
            w.dtpReportDate[i + 1]->SetValue(QDate(2026, 12, 10));
        }
        return w;
    }
    int count(const QString& sql) { return scalar(sql).toInt(); }
    // A fact the program knows of the fee line "f." of Billing..tbBillDoctorsFee: DisbPosting, WTaxRate or BankFile.
    static QString fact(const QString& name) { return fees::FeeLineFactSql("f.", name); }
    // The fee lines that a condition over "f." holds.
    int linesWhere(const QString& where)
    {
        return count("SELECT count(*) FROM Billing..tbBillDoctorsFee f WHERE " + where);
    }
    // Records the lines that a condition over "f." holds, their document set already, as a posting (its key) took
    // them at a rate, as a posting records them.
    void recordTaken(const QString& where, const QString& posting, const QString& rate)
    {
        exec({fees::RecordFeeLinesSql(fees::kFeeLines, "Billing..tbBillDoctorsFee", where, db::Quote(posting), rate)});
    }
    // The lines marked posted that a condition over "f." holds: stay, posted date, document, posting and rate withheld.
    QStringList marks(const QString& where)
    {
        QStringList found;
        for (db::Recordset rs = connection_->Execute(
                 QString("SELECT f.IDNum, CONVERT(varchar(10), f.PostingDate, 101) AS Posted, f.DisbDocNumber, %1 AS "
                         "Posting, %2 AS Rate FROM Billing..tbBillDoctorsFee f WHERE f.PostingDate IS NOT NULL AND %3 "
                         "ORDER BY f.IDNum")
                     .arg(fact("DisbPosting"), fact("WTaxRate"), where));
             !rs.Eof(); rs.MoveNext())
            found << QStringList{rs.Fields("IDNum").Text(), rs.Fields("Posted").Text(),
                                 rs.Fields("DisbDocNumber").Text(), rs.Fields("Posting").Text(),
                                 QString::number(rs.Fields("Rate").Value().toDouble(), 'f', 2)}
                         .join(u':');
        return found;
    }
    QStringList sentLike(const QString& fragment)
    {
        QStringList found;
        for (const QString& statement : sent())
            if (statement.contains(fragment))
                found << statement;
        return found;
    }

    // Replaces a billing procedure for the test's length.
    void replaceProcedure(const QString& name, localserver::ProcedureFn fn)
    {
        const localserver::ProcedureFn saved = localserver::Registry::FindProcedure("Billing", name);
        localserver::Registry::AddProcedure("Billing", name, std::move(fn));
        restore_.push_back([name, saved] { localserver::Registry::AddProcedure("Billing", name, saved); });
    }
    void TearDown() override
    {
        for (auto& restore : restore_)
            restore();
    }

    // With AR_SCREENSHOT_DIR set, saves the window as a picture there.
    static void screenshot(QWidget& window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("AR_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            window.grab().save(folder + "/" + name + ".png");
    }

private:
    std::vector<std::function<void()>> restore_;
};

// The fees of December 1 to 10 taken through the disbursement window's modes as a clerk does (posting,
// unposting, the bank files and the accounting reports), with what the report viewer showed last.
class DisbursementTest : public DoctorsTest {
protected:
    // What a report showed: its detail lines and the last figure of its grand total's line.
    struct Printed {
        QStringList details;
        QString total;
    };
    Printed printed_;

    void SetUp() override
    {
        DoctorsTest::SetUp();
        ModTOLV::BillingComponent = std::make_shared<components::clsBilling>();
        ModTOLV::BillingComponent->UseConnection(connection_);
        modals.On<frmReportViewervbModal>([this](frmReportViewervbModal& viewer) {
            printed_ = {};
            bool footer = false;
            for (const report::Line& line : viewer.Report->Fill().body) {
                QStringList parts;
                for (const report::Cell& c : line.cells)
                    if (!c.style->rule && !c.text.trimmed().isEmpty())
                        parts << c.text.trimmed();
                if (line.kind == report::LineKind::Detail)
                    printed_.details << parts.join(u'|');
                else if (line.kind == report::LineKind::ReportFooter && !footer && !parts.isEmpty()) {
                    footer = true;
                    printed_.total = parts.last();
                }
            }
        });
    }

    // Opens a mode with every tab's period set to `from`..`to`.
    frmPerDoctorPerOR& open(const char* command, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10))
    {
        frmPerDoctorPerOR& w = openDecember(command);
        for (int i = 0; i <= 5; i += 2) {
            w.dtpReportDate[i]->SetValue(from);
            w.dtpReportDate[i + 1]->SetValue(to);
        }
        return w;
    }
    static QRadioButton* classOption(frmPerDoctorPerOR& w, char patientClass)
    {
        switch (patientClass) {
        case 'O':
            return w.optOutPatient;
        case 'C':
            return w.optCash;
        case 'A':
            return w.optAR;
        default:
            return w.optInPatient;
        }
    }

    void postFinal(char patientClass, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10))
    {
        frmPerDoctorPerOR& w = open("mnuDetails", from, to);
        classOption(w, patientClass)->click();
        dialogs.Expect("Disbursement successfully posted!");
        w.cmdPost->click();
        w.cmdCancel->click();
    }
    // Posts the card or check list of the period, the rows given excluded first, one after another in the
    // order given (row 1 is the list's first).
    // `listed` sees the list as generated, before any row is excluded.
    void postList(bool check, QList<short> excluded = {}, QDate from = QDate(2026, 12, 1),
                  QDate to = QDate(2026, 12, 10), std::function<void(ctlGrid&)> listed = {})
    {
        frmPerDoctorPerOR& w = open("mnuDetails", from, to);
        (check ? w.cmdGenerateCheck : w.cmdGenerate)->click();
        if (listed)
            listed(*(check ? w.ctlCheck : w.ctlCard));
        for (short row : excluded) {
            (check ? w.ctlCheck : w.ctlCard)->SetRow(row);
            dialogs.Expect("Do you really wish to delete row?").Answer(ui::vbYes);
            (check ? w.cmdExcude : w.cmdOption3)->click();
        }
        dialogs.Expect("Charges successfully updated!");
        (check ? w.cmdPostCheck : w.cmdCardPost)->click();
        w.cmdCancel->click();
    }
    void unpost(char patientClass, bool check = false, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10),
                const QString& told = "Transaction successfully unposted!")
    {
        frmPerDoctorPerOR& w = open("mnuUnpost", from, to);
        classOption(w, patientClass)->click();
        if (check)
            w.chkCheck->click();
        dialogs.Expect(told);
        w.cmdView->click();
        w.cmdCancel->click();
    }

    // The bank file of a class's final disbursement ('I', 'O', 'C', 'A') or of the card ('D') or check
    // ('H') tab as the ATM diskette mode shows it: its rows (account, centavos, doctor) and the sum of its
    // rows. `meanwhile` runs while the export question is on screen.
    Printed bankFile(char kind, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10),
                     std::function<void()> meanwhile = {})
    {
        return writeFile(kind, from, to, {}, std::move(meanwhile));
    }
    // The same file exported to the diskette (a folder standing for drive A): written, it pays its fees. `told` is
    // what the clerk is told after the file was written.
    Printed exportFile(char kind, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10),
                       std::function<void()> meanwhile = {},
                       const QString& told = "Report was successfully exported to A:\\PAYROLL.dat")
    {
        return writeFile(kind, from, to, told, std::move(meanwhile));
    }
    QTemporaryDir driveA_;
    // Viewed when nobody is told of an export, exported otherwise.
    Printed writeFile(char kind, QDate from, QDate to, const QString& told, std::function<void()> meanwhile)
    {
        settings::SaveSetting("OvantaAR", "DISKETTE", "DriveA", driveA_.path());
        frmPerDoctorPerOR& w = open("mnuATM", from, to);
        auto& question =
            dialogs.Expect("Do you want to export the file?").Answer(told.isEmpty() ? ui::vbNo : ui::vbYes);
        if (meanwhile)
            question.WhileShown(meanwhile);
        if (!told.isEmpty())
            dialogs.Expect(told);
        if (kind == 'D')
            w.cmdViewCard->click();
        else if (kind == 'H')
            w.cmdCheckView->click();
        else {
            classOption(w, kind)->click();
            w.cmdView->click();
        }
        w.cmdCancel->click();
        qint64 centavos = 0;
        for (const QString& row : printed_.details)
            centavos += row.section(u'|', 1, 1).toLongLong();
        return {printed_.details, lang::GroupedAmount(double(centavos) / 100)};
    }
    // The bank's supporting copy of the same file, as the supporting copy mode shows it.
    Printed supportingCopy(char kind, QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10))
    {
        frmPerDoctorPerOR& w = open("mnuSupport", from, to);
        if (kind == 'D' || kind == 'H') {
            dialogs.Expect("Do you want to export the file?").Answer(ui::vbNo);
            (kind == 'D' ? w.cmdViewCard : w.cmdCheckView)->click();
        } else {
            classOption(w, kind)->click();
            dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
            w.cmdView->click();
        }
        w.cmdCancel->click();
        return printed_;
    }
    // The posted transactions' detailed report of the in-patients, for the periods that hold December 5.
    Printed posted()
    {
        printed_ = {};
        modals.On<frmPerDoctorPerOR>([](frmPerDoctorPerOR& w) {
            w.dtpReportDate[0]->SetValue(QDate(2026, 12, 5));
            w.optDetailed->click();
            w.cmdView->click();
        });
        run("mnuPosted");
        return printed_;
    }
    // The quarterly withholding-tax report of a quarter (0 the first) of the year the quarter dialog proposes.
    Printed quarter(int index)
    {
        printed_ = {};
        modals.On<frmSelectQuarter>([index](frmSelectQuarter& d) {
            d.optQuarter[index]->click();
            d.cmdOption[0]->click();
        });
        run("mnuForm2307");
        return printed_;
    }
    // The accounting report of a class and way of payment: what the posted disbursement paid.
    Printed accounting(char patientClass,
                       QPointer<QRadioButton> frmPerDoctorPerOR::*transType = &frmPerDoctorPerOR::optCC,
                       QDate from = QDate(2026, 12, 1), QDate to = QDate(2026, 12, 10))
    {
        frmPerDoctorPerOR& w = open("mnuAcct", from, to);
        classOption(w, patientClass)->click();
        if (patientClass == 'I')
            (w.*transType)->click();
        dialogs.Expect("Do you wish to export the report?").Answer(ui::vbNo);
        w.cmdView->click();
        w.cmdCancel->click();
        return printed_;
    }

    // The six bank-remittance procedures replaced, for the test's length, by the hospital's own as its server holds
    // them: each empties the remittance table (it knows no workstation) and writes a row per doctor of the lines its
    // file's documents took in the period, with the doctor's account, name and net (at his rate of today), the file's
    // kind and the period, and nothing of the program's.
    void hospitalsOwnRemittance()
    {
        const struct {
            const char* procedure;
            const char* file;
        } files[] = {
            {"sp_Report_BankRemittance_Disk", "I"},       {"sp_Report_BankRemittance_Disk_OP", "O"},
            {"sp_Report_BankRemittance_Disk_Cash", "C"},  {"sp_Report_BankRemittance_Disk_AR", "A"},
            {"sp_Report_BankRemittance_Disk_Card", "CD"}, {"sp_Report_BankRemittance_Disk_Check", "CH"},
        };
        for (const auto& [procedure, letters] : files) {
            const QString file = QString::fromLatin1(letters);
            replaceProcedure(procedure, [file](localserver::ProcedureContext& context,
                                               const localserver::Arguments& args) {
                const QString start = localserver::ToStoredDateTime(args.value(0));
                const QString end = localserver::ToStoredDateTime(args.value(1));
                const QByteArray ending = end.toUtf8();
                const QDate last = localserver::ParseStoredDateTime(ending.constData(), ending.size()).date();
                const fees::BankFile bank = fees::BankFileOf(file);
                QStringList documents;
                for (const QChar classLetter : bank.classes)
                    documents << db::Quote(fees::DocumentNumber(classLetter, last, bank.kind));
                const QString net = "(f.Amount - ROUND(f.Amount * (ifnull(d.WithholdingTax, 0) / 100.0), 2) - "
                                    "ROUND(f.Amount * (ifnull(f.Rate, 0) / 100.0), 2))";
                localserver::ProcedureResult result;
                context.Atomically([&] {
                    context.Execute("DELETE FROM Billing.tbTolvBankRemittance");
                    result.rowsAffected = context.Execute(
                        QString("INSERT INTO Billing.tbTolvBankRemittance (BankAccount, DoctorID, DoctorName, "
                                "NetAmount, Kind, StartDate, EndDate) SELECT ifnull(d.BankAccount, ''), f.DoctorID, "
                                "'DR. ' || d.LastName || ', ' || d.FirstName, sum(%1), ?3, ?1, ?2 FROM "
                                "Billing.tbBillDoctorsFee f LEFT JOIN Build_File.tbCoDoctor d ON d.DoctorID = "
                                "f.DoctorID WHERE f.DisbDocNumber IN (%2) AND date(f.TransDate) BETWEEN date(?1) AND "
                                "date(?2) GROUP BY f.DoctorID HAVING sum(%1) > 0 ORDER BY f.DoctorID")
                            .arg(net, documents.join(", ")),
                        {start, end, file});
                });
                return result;
            });
        }
    }

    // The rows of a query, each row's cells joined by ':' and the rows by a blank.
    QString rows(const QString& sql)
    {
        QStringList out;
        for (db::Recordset rs = connection_->Execute(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.FieldCount(); ++i)
                cells << rs.Fields(i).Text();
            out << cells.join(u':');
        }
        return out.join(u' ');
    }
    QString documents()
    {
        return rows("SELECT DocNumber, Amount FROM Billing..tbbillPostedDisbHeader ORDER BY DocNumber");
    }
};

// The demo hospital on 12/14/2026 with the clerk "00123" signed in.
class DemoDoctorsTest : public support::UiTest, protected support::EmbeddedDatabase {
protected:
    support::PinnedClock clock{QDateTime(QDate(2026, 12, 14), QTime(14, 30))};

    void SetUp() override
    {
        Open(localserver::Seed::Demo);
        AdoptUser({"00123", "CLERK, ANA", "", "", "", false});
        ModTOLV::CurrentEmployeeCode = "00123";
        ModTOLV::HospitalName = "DEMO GENERAL HOSPITAL";
        ModTOLV::ReportsFolder = qEnvironmentVariable("AR_SOURCE_DIR") + "/reports\\REPORTS_DEMO";
        doctors::RegisterCommands();
    }
};
