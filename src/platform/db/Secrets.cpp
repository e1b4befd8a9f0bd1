/*
 * Keeps one list of the texts to mask, which grows while a HiddenSecrets lives and goes back to
 * its earlier state when that ends.
 */
#include "platform/db/Secrets.h"

#include "platform/db/SqlText.h"

namespace db {

namespace {
// Only the user-interface thread sends statements.
QStringList g_hidden;
} // namespace

HiddenSecrets::HiddenSecrets(const QStringList& secrets) : previous_(g_hidden)
{
    // An empty text would match between all characters when replaced.
    for (const QString& secret : secrets)
        if (!secret.isEmpty())
            g_hidden << secret;
}

HiddenSecrets::~HiddenSecrets()
{
    g_hidden = previous_;
}

QString HideSecrets(const QString& text)
{
    QString shown = text;
    for (const QString& secret : g_hidden) {
        // The quoted form has its apostrophes doubled, which the plain replacement would miss.
        shown.replace(Quote(secret), QStringLiteral("'***'"));
        shown.replace(secret, QStringLiteral("***"));
    }
    return shown;
}

bool HasHiddenSecrets()
{
    return !g_hidden.isEmpty();
}

} // namespace db
