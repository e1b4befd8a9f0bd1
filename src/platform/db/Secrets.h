#pragma once

#include <QString>
#include <QStringList>

namespace db {

// Texts a statement carries that nobody may read afterwards (a password): while a HiddenSecrets lives, the
// connection's statement log and the texts of the errors it raises show *** in their place.
class HiddenSecrets {
public:
    explicit HiddenSecrets(const QStringList& secrets);
    ~HiddenSecrets();
    HiddenSecrets(const HiddenSecrets&) = delete;
    HiddenSecrets& operator=(const HiddenSecrets&) = delete;

private:
    QStringList previous_;
};

// The text with every secret now hidden replaced: a quoted one by '***', any other occurrence by ***.
QString HideSecrets(const QString& text);
bool HasHiddenSecrets();

} // namespace db
