/*
 * Registers a scalar function that counts the birthdays passed between two dates.
 */
#include "platform/localserver/Registry.h"
#include "platform/localserver/Values.h"

// A patient's age in completed years (birth date, as of date); NULL when either date is missing.
namespace localserver::procedures {

void Register_Patient_Data_fn_computeAgeInYear()
{
    Registry::AddFunction(
        QStringLiteral("Patient_Data"), QStringLiteral("fn_computeAgeInYear"),
        [](ProcedureContext&, const Arguments& args) -> QVariant {
            auto dateOf = [&](int i) {
                const QByteArray text = StoredDateArgument(args.value(i)).toUtf8();
                QDate date;
                QTime time;
                // A text that does not parse gives an invalid date, which makes the whole result
                // NULL just as a missing one does.
                return ParseStoredMoment(text.constData(), int(text.size()), &date, &time) ? date : QDate();
            };
            const QDate birth = dateOf(0);
            const QDate asOf = dateOf(1);
            if (!birth.isValid() || !asOf.isValid())
                return QVariant();
            int years = asOf.year() - birth.year();
            // Born 2000-06-15, as of 2024-06-14: 24 less 1 gives 23. Someone born on February 29
            // completes the year on March 1 in a common year.
            if (asOf.month() < birth.month() || (asOf.month() == birth.month() && asOf.day() < birth.day()))
                --years;
            return years;
        });
}

} // namespace localserver::procedures
