#include "discounts/DiscountEngine.h"

#include "core/ModTOLV.h"
#include "core/Session.h"
#include "discounts/DiscountRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/lang/Amounts.h"
#include "platform/lang/Conversions.h"
#include "platform/ui/FlexGrid.h"

#include <QColor>
#include <QCoreApplication>
#include <QPainter>

namespace discounts {

namespace {

bool isSeniorType(const QString& type)
{
    return type == QLatin1String("CF") || type == QLatin1String("PW");
}

double number(const db::Recordset& rs, const QString& field)
{
    return lang::NumberOrZero(rs.Fields(field).Text());
}

// The first row's column as a number, 0 without a row.
double firstNumber(const QString& sql, const QString& field)
{
    db::Recordset rs = session::OpenClient(sql);
    return rs.Eof() ? 0.0 : number(rs, field);
}

} // namespace

void YieldToPainting()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QPixmap SpecialRatePicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 30, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, 10, 10);
    return picture;
}

namespace {

void layOutGrid(ui::FlexGrid& grid, int cols)
{
    static const struct {
        int width;
        const char* header;
    } columns[] = {{1100, "REVENUEID ID"},
                   {3500, "DEPARTMENT"},
                   {1500, "GROSS AMOUNT"},
                   {1500, "PHILHEALTH"},
                   {0, ""},
                   {0, ""},
                   {1500, "DISCOUNT"},
                   {0, ""},
                   {0, ""},
                   {0, "ITEMID"},
                   {0, "LOCATIONID"},
                   {300, "S"},
                   {0, ""}};
    grid.setEnabled(true);
    grid.Clear();
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetCols(cols);
    grid.SetRows(2);
    for (int col = 0; col < cols; ++col) {
        grid.SetColWidth(col, columns[col].width);
        grid.SetTextMatrix(0, col, QString::fromLatin1(columns[col].header));
    }
}

} // namespace

void InitDiscountGrid(ui::FlexGrid& grid)
{
    layOutGrid(grid, colSpecial + 1);
}

void InitCategoryGrid(ui::FlexGrid& grid)
{
    layOutGrid(grid, colSpecialPicture + 1);
}

void DiscountEngine::ComputeDiscount(ui::FlexGrid& grid, const ComputeInputs& in)
{
    TotalDiscount = TotalCharges = TotalProfDiscount = TotalPHIC = TotalVat = 0;

    const bool category = in.category != Category::None;
    const bool perItem = in.perItem || category;
    QList<RateRow> rates;
    {
        db::Recordset rs =
            session::OpenClient(LoadDiscountRatesStatement(in.type, in.account, category ? QString() : in.stayText));
        rates = ReadRateTable(rs);
    }
    if (perItem)
        session::Connection().Execute(InsertSeniorDiscountStatement(in.stay, in.type));
    db::Recordset lines = session::OpenClient(
        category ? CategorySearchStatement(in.category, in.stay, in.type)
                 : SearchItemsStatement(in.stay, in.type, in.perItem, ModTOLV::ActivatePHICPNF == 1));
    // A category keeps the senior treatment to CF; the discount window gives it to PW as well.
    const bool senior = category ? in.type == QLatin1String("CF") : isSeniorType(in.type);
    const QString& client = ModTOLV::ClientCode;
    ui::FlexGrid::WindowMove own(grid);
    for (int k = 1; lines.RecordCount() > 0 && !lines.Eof(); lines.MoveNext(), ++k) {
        grid.AddItem(QString());
        const QString revenue = lines.Fields(QStringLiteral("RevenueID")).Text();
        const QString reportItem = lines.Fields(QStringLiteral("ReportItem")).Text();
        const QString item = lines.Fields(QStringLiteral("Itemid")).Text();
        grid.SetTextMatrix(k, colRevenue, revenue);
        QString flag = QStringLiteral("N");
        QString special;
        double rate = in.rate;
        if (!rates.isEmpty()) {
            rate = 0;
            if (perItem) {
                // A doctor's fee among the supplies carries no special mark.
                if (in.category != Category::Supplies || revenue != QLatin1String("MD"))
                    special = lines.Fields(QStringLiteral("IsSpecial")).Text();
                grid.SetTextMatrix(k, colItem, item);
            }
            const bool perItemRate = IsDiscountPerItem(in.type, revenue, grid.TextMatrix(k, colItem));
            const RateRow* row = FindRate(rates, revenue);
            if (special == QLatin1String("1") && perItemRate)
                rate = PerItemRate * 0.01;
            else if (row)
                rate = (special == QLatin1String("1") ? row->specialRate : row->rate) * 0.01;
            if (row)
                flag = row->netOfPhic;
        }
        grid.SetTextMatrix(k, colNetOfPhic, senior ? QStringLiteral("N") : flag);
        grid.SetTextMatrix(k, colRate, lang::Format(rate * 100, QStringLiteral("0.0000")));

        const double charges = number(lines, QStringLiteral("Charges"));
        const double phic = number(lines, QStringLiteral("PHIC"));
        if (ModTOLV::ActivateAutoVatPharmacy == 1 &&
            (revenue == QLatin1String("CS") || revenue == QLatin1String("PH")) && isSeniorType(in.type) &&
            in.includeVat)
            TotalVat += lang::NumberOrZero(lang::PlainAmount(number(lines, QStringLiteral("ComputedVat"))));

        const QString description = lines.Fields(QStringLiteral("Description")).Text();
        grid.SetTextMatrix(k, colDepartment,
                           reportItem == QLatin1String("Y") ? QStringLiteral("    ") + description : description);
        grid.SetTextMatrix(k, colGross, lang::PlainAmount(charges));
        grid.SetTextMatrix(k, colPhic, lang::PlainAmount(phic));
        grid.SetTextMatrix(k, colReportItem, reportItem);
        grid.SetTextMatrix(k, colReportOrder, lines.Fields(QStringLiteral("ReportOrder")).Text());
        if (perItem) {
            grid.SetTextMatrix(k, colItem, item);
            grid.SetTextMatrix(k, colLocation, lines.Fields(QStringLiteral("LocationID")).Text());
        } else {
            const bool itemShown = revenue == QLatin1String("MD") || client == QLatin1String("HOJI") ||
                                   client == QLatin1String("TRUO") || client == QLatin1String("QWT");
            grid.SetTextMatrix(k, colItem, itemShown ? item : QString());
            grid.SetTextMatrix(k, colLocation, QString());
        }
        if (!grid.TextMatrix(k, colDepartment).isEmpty()) {
            grid.SetRow(k);
            grid.SetCol(colSpecialPicture);
            if (client == QLatin1String("GASPO") && special == QLatin1String("1")) {
                grid.SetCellPicture(SpecialRatePicture());
                if (!category)
                    grid.SetTextMatrix(k, colSpecial, QStringLiteral("1"));
            }
        }

        const BilledLine line{
            .revenue = revenue,
            .reportItem = reportItem,
            .charges = charges,
            .phic = phic,
            .seniorDiscount = number(lines, QStringLiteral("SeniorDiscount")),
            .stockHolder = number(lines, QStringLiteral("StockHolder")),
            .gsisDiscount = number(lines, QStringLiteral("GSISDiscount")),
            .wardRate = category && client == QLatin1String("PYO") ? number(lines, QStringLiteral("WardRate")) : 0};
        const LineRule rule{.clientCode = client,
                            .type = in.type,
                            .s1Type = in.s1Type,
                            .s2Type = in.s2Type,
                            .rate = rate,
                            .netOfPhic = grid.TextMatrix(k, colNetOfPhic)};
        const double discount = category ? CategoryLineDiscount(line, rule) : LineDiscount(line, rule);
        if (revenue == QLatin1String("MD"))
            TotalProfDiscount += in.type == QLatin1String("CF") ? lang::Round(line.seniorDiscount, 2)
                                                                : lang::NumberOrZero(lang::PlainAmount(discount));
        const QString shown = category ? lang::PlainAmount(discount) : lang::CStr(discount);
        grid.SetTextMatrix(k, colDiscount, reportItem == QLatin1String("Y") ? shown : QString());
        if (ModTOLV::IsAllowDiscountRange)
            ApplyRoomLimit(grid, k, in.roomType, in.room, in.stayText, in.category);

        if (reportItem == QLatin1String("Y"))
            TotalCharges += charges;
        TotalPHIC += phic;
        TotalDiscount += lang::NumberOrZero(grid.TextMatrix(k, colDiscount));
    }
}

QString DiscountEngine::GetRoomClassID(const QString& type)
{
    db::Recordset rs = session::OpenClient(RoomClassStatement(type));
    if (rs.Eof())
        return QString();
    static const char* const classes[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        if (lang::NumberOrZero(rs.FieldText(i)) != 0 ||
            rs.FieldText(i).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(classes[i]);
    return QString();
}

void DiscountEngine::DiscountSettings(const QString& type)
{
    db::Recordset rs = session::OpenClient(DiscountSettingsStatement(type));
    RANoOfDays = rs.Eof() ? 0 : number(rs, QStringLiteral("NoofDays"));
    RABeyondDiscount = rs.Eof() ? 0 : number(rs, QStringLiteral("BeyondDiscount"));
}

double DiscountEngine::GetRoomClassRate(const QString& roomClass)
{
    return firstNumber(RoomClassRateStatement(roomClass), QStringLiteral("RoomClassRate"));
}

double DiscountEngine::GetRoomRate(const QString& room)
{
    return firstNumber(RoomRateStatement(room), QStringLiteral("RoomRate"));
}

double DiscountEngine::GetRADays(const QString& stay)
{
    RADays = firstNumber(RoomDaysStatement(stay), QStringLiteral("TransDate"));
    return RADays;
}

bool DiscountEngine::IsDiscountPerItem(const QString& type, const QString& revenue, const QString& item)
{
    PerItemRate = firstNumber(PerItemRateStatement(type, revenue, item), QStringLiteral("Rate"));
    return PerItemRate > 0;
}

void DiscountEngine::ApplyRoomLimit(ui::FlexGrid& grid, int row, const QString& type, const QString& room,
                                    const QString& stay, Category category)
{
    const QString roomClass = GetRoomClassID(type);
    if (grid.TextMatrix(row, colRevenue) != QLatin1String("RA") || roomClass.isEmpty())
        return;
    DiscountSettings(type);
    const RoomLimit limit{
        .classRate = GetRoomClassRate(roomClass), .roomRate = GetRoomRate(room), .noOfDays = RANoOfDays};
    // Supplies and medicines cap at the lower rate; the rest by the stay's room days.
    const bool lowerRate = category == Category::Supplies || category == Category::Medicines;
    const double cap = lowerRate ? LowerRateLimit(limit) : RoomDiscountLimit(limit, [&] { return GetRADays(stay); });
    const double gross = lang::NumberOrZero(grid.TextMatrix(row, colGross));
    const double phic = lang::NumberOrZero(grid.TextMatrix(row, colPhic));
    double discount = LimitedRoomDiscount(gross, phic, cap);
    grid.SetTextMatrix(row, colDiscount, lang::CStr(discount));
    // The beyond step compares the stay's room days with the beyond percentage itself, as the office set it.
    if (RABeyondDiscount != 0 && (lowerRate || RADays > RABeyondDiscount)) {
        RABeyondAmount = BeyondAmount(gross, phic, discount, RABeyondDiscount);
        discount += RABeyondAmount;
        grid.SetTextMatrix(row, colDiscount, lang::CStr(discount));
    }
}

QString ApplyDiscountRate(ui::FlexGrid& grid, double rate, const QString& discountBox)
{
    QString box = discountBox;
    if (grid.Rows() == 2)
        return box;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, colReportItem).trimmed() != QLatin1String("Y")) {
            grid.SetTextMatrix(row, colDiscount, QString());
            continue;
        }
        box = lang::PlainAmount(lang::NumberOrZero(box) - lang::NumberOrZero(grid.TextMatrix(row, colDiscount)));
        const double discount = RateDiscount(lang::NumberOrZero(grid.TextMatrix(row, colGross)),
                                             lang::NumberOrZero(grid.TextMatrix(row, colPhic)), rate);
        grid.SetTextMatrix(row, colDiscount, lang::PlainAmount(discount));
        box = lang::PlainAmount(lang::NumberOrZero(grid.TextMatrix(row, colDiscount)) + lang::NumberOrZero(box));
    }
    return box;
}

double SumOfDiscounts(const ui::FlexGrid& grid)
{
    double sum = 0;
    for (int row = 1; row < grid.Rows(); ++row)
        sum += lang::NumberOrZero(grid.TextMatrix(row, colDiscount));
    return sum;
}

} // namespace discounts
