#include "platform/crypto/Password.h"

#include <QCryptographicHash>
#include <QHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>
#include <mutex>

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

QByteArray derive(const QString& password, const QByteArray& salt, int iterations, int bytes)
{
    const QByteArray utf8 = password.toUtf8();
    if (!keepDerived.load(std::memory_order_relaxed))
        return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, utf8, salt, iterations, quint64(bytes));
    // Each part led by its length, so that no two sets of inputs share a key.
    QByteArray key;
    for (const QByteArray& part : {utf8, salt, QByteArray::number(iterations), QByteArray::number(bytes)})
        key += QByteArray::number(part.size()) + ':' + part;
    {
        const std::lock_guard<std::mutex> lock(derivedMutex);
        if (const auto found = derivedKeys().constFind(key); found != derivedKeys().constEnd())
            return found.value();
    }
    const QByteArray derived =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, utf8, salt, iterations, quint64(bytes));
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
    if (!decode(parts[2], salt) || !decode(parts[3], hash) || hash.size() > 64)
        return false;
    return equalInConstantTime(derive(password, salt, iterations, int(hash.size())), hash);
}

} // namespace crypto
