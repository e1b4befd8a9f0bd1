#include "platform/crypto/Password.h"

#include <QStringList>

#include <gtest/gtest.h>

using crypto::HashPassword;
using crypto::VerifyPassword;

TEST(Password, StoredFormVerifiesOnlyItsOwnPassword)
{
    const QString stored = HashPassword("admin123");
    const QStringList parts = stored.split(':');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
    EXPECT_EQ(parts[1], QStringLiteral("100000"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains("admin123"));

    EXPECT_TRUE(VerifyPassword("admin123", stored));
    EXPECT_FALSE(VerifyPassword("Admin123", stored));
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

    const QString malformed[] = {"",
                                 "admin123",
                                 "pbkdf2-sha256:100000:c2FsdA==",
                                 "md5:1:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:0:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:x:c2FsdA==:aGFzaA==",
                                 "pbkdf2-sha256:1:!!!:aGFzaA==",
                                 "pbkdf2-sha256:1:c2FsdA==:",
                                 "pbkdf2-sha256:999999999:c2FsdA==:aGFzaA=="};
    for (const QString& stored : malformed)
        EXPECT_FALSE(VerifyPassword("admin123", stored)) << stored.toStdString();
}
