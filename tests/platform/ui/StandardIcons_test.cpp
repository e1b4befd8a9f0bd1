#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The icon stands for the style's own picture: the same sizes, pixels and nullness (a picture the style
// lacks stays null, so a tool button shows its text instead), and one icon per picture for every caller.
TEST(StandardIcon, ShowsTheStylesPictureAndIsOneIconPerPicture)
{
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_DialogSaveButton, QStyle::SP_ArrowUp, QStyle::SP_FileDialogDetailedView, QStyle::SP_CustomBase}) {
        const QIcon& icon = ui::StandardIcon(picture);
        const QIcon style = QApplication::style()->standardIcon(picture);
        EXPECT_EQ(icon.cacheKey(), ui::StandardIcon(picture).cacheKey()) << picture;
        EXPECT_EQ(QIcon(icon).isNull(), style.isNull()) << picture;
        EXPECT_EQ(icon.availableSizes(), style.availableSizes()) << picture;
        for (const int size : {16, 24, 32})
            EXPECT_EQ(icon.pixmap(size, size).toImage(), style.pixmap(size, size).toImage()) << picture << " " << size;

        QImage drawn(24, 24, QImage::Format_ARGB32_Premultiplied);
        QImage expected = drawn;
        drawn.fill(Qt::transparent);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            icon.paint(&painter, drawn.rect());
            QPainter stylePainter(&expected);
            style.paint(&stylePainter, expected.rect());
        }
        EXPECT_EQ(drawn, expected) << picture;
    }
    EXPECT_NE(ui::StandardIcon(QStyle::SP_ArrowUp).cacheKey(), ui::StandardIcon(QStyle::SP_ArrowDown).cacheKey());
}

} // namespace
