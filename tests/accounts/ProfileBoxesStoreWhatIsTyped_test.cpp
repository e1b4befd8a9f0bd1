/*
 * Tries to change a company through the boxes, check box and buttons of frmCompanyBF and checks
 * that nothing gives way. Three things are compared: the text each box shows, the statements sent
 * to the server and the full company table before and after. The window is loaded first and the
 * statement log cleared after that, so what is judged comes from the attempts themselves.
 */
#include "AccountsFixture.h"

#include "accounts/frmCompanyBF.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

class CompanyBuildFileReview : public AccountsTest {
protected:
    // The base SetUp comes first, since the update needs its connection and the row C0001. Filled
    // columns give the boxes something that a deletion would visibly remove.
    void SetUp() override
    {
        AccountsTest::SetUp();
        exec({"UPDATE Build_File..tbCoCompany SET Status = 'A', TIN = '123-456', CreditLimit = 50000 WHERE "
              "AccountNum = 'C0001'"});
    }

    // Renders each column of each row as text, so a change to a column the window does not show is
    // caught too. The ORDER BY lets two snapshots be compared as plain strings.
    QString companies()
    {
        QStringList rows;
        db::Recordset rs = connection_->Execute("SELECT * FROM Build_File..tbCoCompany ORDER BY AccountNum");
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList values;
            for (int i = 0; i < rs.FieldCount(); ++i)
                values << rs.Fields(i).Text();
            rows << values.join('|');
        }
        return rows.join('\n');
    }
};

} // namespace

// The company build file only shows: every box of the profile refuses what a clerk types or pastes into it,
// the active box does not change, and no key or button of the window sends a statement that writes.
TEST_F(CompanyBuildFileReview, NoBoxOfTheProfileStoresWhatIsTyped)
{
    const QString before = companies();
    frmCompanyBF& w = frmCompanyBF::Default();
    w.Show(ui::Modeless);
    support::Activate(&w);
    support::Type(w.txtSearch, "ma");
    // Without a loaded company the boxes would be empty and the attempts would prove little, so
    // the test stops here.
    ASSERT_FALSE(w.txtAccountNum->text().isEmpty());
    connection_->Log().Clear();
    const QList<QLineEdit*> boxes = {
        w.txtAccountNum,    w.txtCompany,  w.txtClassID, w.txtClass,       w.txtStreet,  w.txtBarangay, w.txtProvinceID,
        w.txtProvince,      w.txtTIN,      w.txtVAT,     w.txtPhone,       w.txtFAX,     w.txtCardCode, w.txtEmployeeID,
        w.txtContactPerson, w.txtPosition, w.txtOfficer, w.txtCreditLimit, w.txtDiscount};
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->text();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "-100.125 X");
        QTest::keyClick(box, Qt::Key_Delete);
        // Selected again, because the typing and Delete before it may have changed the selection.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->text(), shown);
    }
    const bool active = w.chkActive->isChecked();
    QTest::mouseClick(w.chkActive, Qt::LeftButton);
    QTest::keyClick(w.chkActive, Qt::Key_Space);
    EXPECT_EQ(w.chkActive->isChecked(), active);
    w.cmdRefresh->click();
    w.cmdExit->click();
    // Matches, in either case, a word that begins with one of these verbs, such as UPDATE or
    // Deleted.
    const QRegularExpression writes("\\b(insert|update|delete|save|add|edit)\\w*",
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : sent())
        EXPECT_FALSE(writes.match(statement).hasMatch()) << statement.toStdString();
    EXPECT_EQ(companies(), before);
}
