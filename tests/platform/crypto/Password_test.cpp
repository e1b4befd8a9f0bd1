/*
 * Exercises HashPassword and VerifyPassword through the text that passes between them: four fields
 * split by colons, holding the scheme, the iteration count, the salt and the derived key, the last
 * two in base64. One test makes such a text and takes it apart, the next builds one from a
 * published vector and then offers broken ones, and the last turns on the keeping of derived keys
 * and checks that no answer changes. Keeping is set for the process and nothing here turns it off
 * again, so tests that run later have it too.
 */
#include "platform/crypto/Password.h"

#include <QStringList>

#include <gtest/gtest.h>

using crypto::HashPassword;
using crypto::VerifyPassword;

TEST(Password, StoredFormVerifiesOnlyItsOwnPassword)
{
    const QString stored = HashPassword("admin123");
    const QStringList parts = stored.split(':');
    // Stops the test here on a wrong count, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("100000"));
    // Measured after decoding, so 16 and 32 are bytes of salt and key; in base64 they take 24 and
    // 44 characters.
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains("admin123"));

    EXPECT_TRUE(VerifyPassword("admin123", stored));
    EXPECT_FALSE(VerifyPassword("Admin123", stored));
    // A trailing blank makes another password: input must not be trimmed before it is hashed.
    EXPECT_FALSE(VerifyPassword("admin123 ", stored));
    EXPECT_FALSE(VerifyPassword("", stored));
    EXPECT_NE(HashPassword("admin123"), stored); // a new salt every time
}

TEST(Password, KnownVectorAndMalformedStoredTexts)
{
    // PBKDF2-HMAC-SHA256 of "password" with salt "salt", 1 iteration (RFC 7914 test vectors).
    const QString known =
        "pbkdf2-sha256:1:" + QString::fromLatin1(QByteArray("salt").toBase64()) + ":" +
        QString::fromLatin1(
            QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b").toBase64());
    EXPECT_TRUE(VerifyPassword("password", known));

    // Each must answer false and not throw. The faults run from missing fields and another scheme
    // to a count of zero, a count that is no number, a salt that is not base64 and an empty key.
    // The huge count would also hold the test up for very long if it were derived before being
    // turned down.
    const QString malformed[] = {"",
                                 "admin123",
                                 "pbkdf2-sha256:100000:c2FsdA==",
                                 "md5:1:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:0:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:x:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:1:!!!:aGFzaA==",
                                 "pbkdf2-sha256:1:c2FsdA==:",
                                 "pbkdf2-sha256:999999999:c2FsdA==:aGFzaA=="};
    // The password tried equals the second malformed text, so a comparison with a password stored
    // as plain text would show up here.
    for (const QString& stored : malformed)
        EXPECT_FALSE(VerifyPassword("admin123", stored)) << stored.toStdString();
}

// The test runner keeps derived keys for the process (crypto::KeepDerivedKeys): a key kept answers only the password,
// salt, iterations and length it was derived from.
TEST(Password, AKeptKeyAnswersOnlyWhatItWasDerivedFrom)
{
    crypto::KeepDerivedKeys();
    const auto stored = [](const QByteArray& salt, int iterations, const QByteArray& hex) {
        return QStringLiteral("pbkdf2-sha256:%1:%2:%3")
            .arg(iterations)
            .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(QByteArray::fromHex(hex).toBase64()));
    };
    // RFC 7914's vectors of "password" with salt "salt", 1 and 2 iterations.
    const QByteArray one = "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b";
    const QByteArray two = "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43";
    // The same questions are asked twice, the second time when their keys can already have been
    // kept. The refusals each change a single input (count, password or salt), so a lookup that
    // left one out of its key would answer true.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "derived" : "kept");
        EXPECT_TRUE(VerifyPassword("password", stored("salt", 1, one)));
        EXPECT_TRUE(VerifyPassword("password", stored("salt", 2, two)));
        EXPECT_FALSE(VerifyPassword("password", stored("salt", 2, one)));
        // Here left(32) keeps 32 hex digits, which is 16 bytes of key instead of 32.
        EXPECT_TRUE(VerifyPassword("password", stored("salt", 1, one.left(32)))); // a shorter key: its first bytes
        EXPECT_FALSE(VerifyPassword("passwore", stored("salt", 1, one)));
        EXPECT_FALSE(VerifyPassword("password", stored("salu", 1, one)));
    }
}
