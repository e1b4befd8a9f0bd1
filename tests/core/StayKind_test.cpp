#include "core/StayKind.h"

#include <gtest/gtest.h>

TEST(StayKind, ANumericStayNumberIsAnAdmissionAndAnyOtherAVisit)
{
    const struct {
        const char* stay;
        bool inPatient;
    } cases[] = {
        {"123456", true}, {"000123", true}, {"123456 ", true}, {" 123456", true}, {"P000123", false}, {"12345B", false},
        {"T123", false},  {"12A45", false}, {"NEW", false},    {"", false},       {"   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("stay \"%1\"").arg(QString::fromLatin1(c.stay)).toStdString());
        EXPECT_EQ(staykind::IsInPatient(QString::fromLatin1(c.stay)), c.inPatient);
        EXPECT_EQ(staykind::PatientType(QString::fromLatin1(c.stay)), c.inPatient ? "I" : "O");
    }
}
