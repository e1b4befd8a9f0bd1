#include "platform/crypto/Password.h"

#include <QHash>
#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace crypto {

namespace {

const int Iterations = 100000;
const int SaltBytes = 16;
const int HashBytes = 32;
const int MaxIterations = 10000000; // a stored text asking for more is not ours
const QLatin1String Scheme("pbkdf2-sha256");

std::atomic<bool> keepDerived{false};
std::mutex derivedMutex;
QHash<QByteArray, QByteArray>& derivedKeys()
{
    static auto& keys = *new QHash<QByteArray, QByteArray>;
    return keys;
}

// The key itself, through the cryptographic library: its HMAC keeps the password's padded blocks hashed once for all
// the iterations, a fifth of the time of hashing them again at each (38 against 190 ms for a log-in here). A log-in
// waits on it, and an attacker's own derivation is no faster than ours.
QByteArray pbkdf2(const QByteArray& utf8, const QByteArray& salt, int iterations, int bytes)
{
    QByteArray key(bytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), bytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("The password's key could not be derived (the cryptographic library refused).");
    return key;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int bytes)
{
    const QByteArray utf8 = password.toUtf8();
    if (!keepDerived.load(std::memory_order_relaxed))
        return pbkdf2(utf8, salt, iterations, bytes);
    // Each part led by its length, so that no two sets of inputs share a key.
    QByteArray key;
    for (const QByteArray& part : {utf8, salt, QByteArray::number(iterations), QByteArray::number(bytes)})
        key += QByteArray::number(part.size()) + ':' + part;
    {
        const std::lock_guard<std::mutex> lock(derivedMutex);
        if (const auto found = derivedKeys().constFind(key); found != derivedKeys().constEnd())
            return found.value();
    }
    const QByteArray derived = pbkdf2(utf8, salt, iterations, bytes);
    const std::lock_guard<std::mutex> lock(derivedMutex);
    derivedKeys().insert(key, derived);
    return derived;
}

bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString HashPassword(const QString& password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / sizeof(quint32));
    const QByteArray hash = derive(password, salt, Iterations, HashBytes);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(Scheme)
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

void SpendPasswordCheck(const QString& password)
{
    static const QByteArray salt(SaltBytes, '\x5a');
    const QByteArray hash = derive(password, salt, Iterations, HashBytes);
    volatile char sink = hash.isEmpty() ? 0 : hash[0];
    (void)sink;
}

void KeepDerivedKeys()
{
    keepDerived = true;
}

bool VerifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const auto decode = [](const QString& text, QByteArray& out) {
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        out = result.decoded;
        return result.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !out.isEmpty();
    };
    QByteArray salt, hash;
    // A key shorter than half of what every build stores would let in the passwords whose keys begin alike (one byte:
    // one wrong password in 256): such a stored text is not ours.
    if (!decode(parts[2], salt) || !decode(parts[3], hash) || hash.size() < HashBytes / 2 || hash.size() > 64)
        return false;
    return equalInConstantTime(derive(password, salt, iterations, int(hash.size())), hash);
}

QString PasswordRefusal(const QString& password)
{
    if (password.trimmed().isEmpty())
        return QStringLiteral("Please enter a password.");
    if (password.size() < 8)
        return QStringLiteral("The password must have at least 8 characters.");
    return QString();
}

} // namespace crypto
