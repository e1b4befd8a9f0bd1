/*
 * Checks the path functions of FileSystemObject, which work with Windows-style backslash paths,
 * and the settings store that keeps values by application, section and key. The path tests use
 * fixed strings, except for the existence test, which needs a real file in a temporary folder. The
 * first settings test points the store at a temporary folder and puts it back afterwards, because
 * the last one relies on the default store.
 */
#include "platform/components/FileSystemObject.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using components::FileSystemObject;

TEST(FileSystemObject, BuildPathJoinsWithOneBackslash)
{
    // A separator is added only where neither side brings one. An empty folder adds none, so the
    // name stays relative, and a "/" root is kept as it is.
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\App\\REPORTS_KRV", "Aging.rpt", "C:\\App\\REPORTS_KRV\\Aging.rpt"},
        {"C:\\App\\", "Aging.rpt", "C:\\App\\Aging.rpt"},
        {"C:\\App", "\\Aging.rpt", "C:\\App\\Aging.rpt"},
        {"", "Aging.rpt", "Aging.rpt"},
        {"/", "x.rpt", "/x.rpt"},
    };
    FileSystemObject fso;
    for (const auto& c : cases)
        EXPECT_EQ(fso.BuildPath(c.folder, c.name), QString(c.path)) << c.folder << " + " << c.name;
}

TEST(FileSystemObject, BaseNameDropsFolderAndLastExtension)
{
    FileSystemObject fso;
    EXPECT_EQ(fso.GetBaseName("C:\\App\\REPORTS_KRV\\Aging.rpt"), "Aging");
    // Forward slashes end the folder too, and only the part after the last dot goes:
    // "Statement.Final" keeps its inner dot.
    EXPECT_EQ(fso.GetBaseName("/tmp/Statement.Final.rpt"), "Statement.Final");
    EXPECT_EQ(fso.GetBaseName("NoExtension"), "NoExtension");
}

TEST(FileSystemObject, ExistenceReadsBackslashPaths)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("Aging.rpt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileSystemObject fso;
    // Where "/" is the separator, a backslash is an ordinary character in a file name, so these
    // paths are found only if the functions translate them first.
    const QString folder = QString(dir.path()).replace('/', '\\');
    EXPECT_TRUE(fso.FolderExists(folder));
    EXPECT_TRUE(fso.FileExists(fso.BuildPath(folder, "Aging.rpt")));
    EXPECT_FALSE(fso.FileExists(fso.BuildPath(folder, "Missing.rpt")));
    EXPECT_FALSE(fso.FileExists(folder)); // a folder is not a file
}

TEST(Settings, KeepsValuesPerApplicationSectionAndKey)
{
    QTemporaryDir dir;
    settings::SetStoreFolder(dir.path());
    // The default is returned while nothing is stored.
    EXPECT_EQ(settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "False"), "False");
    settings::SaveSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "True");
    EXPECT_EQ(settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE"), "True");
    EXPECT_EQ(settings::GetSetting("OvantaAR", "OTHER", "ENABLEUPDATEMASTERFILE"), "");
    EXPECT_EQ(settings::GetSetting("OtherApp", "USERSETTING", "ENABLEUPDATEMASTERFILE"), "");
    settings::DeleteSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE");
    EXPECT_EQ(settings::GetSetting("OvantaAR", "USERSETTING", "ENABLEUPDATEMASTERFILE", "x"), "x");
    // Leaves the temporary folder before it is deleted, so later tests do not use a store that is
    // gone.
    settings::SetStoreFolder(QString());
}

TEST(Settings, ATestWritingTheUsersStoreWritesAStoreOfItsOwnNeverTheDevelopersSettings)
{
    EXPECT_EQ(settings::GetSetting("OvantaAR", "LOGIN", "UserName", "none"), "none");
    settings::SaveSetting("OvantaAR", "LOGIN", "UserName", "PROBE");

    // Asks QSettings for the file it would use, which avoids spelling out a platform's path here.
    const QString written =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "ReceivablesUserSettings", "OvantaAR").fileName();
    EXPECT_TRUE(QFile::exists(written)) << written.toStdString();
    // The added slash stops a sibling folder whose name merely begins the same from passing as the
    // temporary one.
    EXPECT_TRUE(written.startsWith(QDir::tempPath() + "/")) << written.toStdString();
    const QString developers = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_FALSE(written.startsWith(developers + "/")) << written.toStdString();
}
