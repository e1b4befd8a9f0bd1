#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>

#include <memory>

namespace ui {

namespace {

// Stands for the style's picture until a size, a pixmap or a drawing of it is asked for, then asks the style
// once. Copies of the icon share the engine, so every holder sees the picture decoded once.
class StandardIconEngine final : public QIconEngine {
public:
    explicit StandardIconEngine(QStyle::StandardPixmap picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("ar.standardIcon"); }
    QIconEngine* clone() const override { return new StandardIconEngine(picture_); }

private:
    const QIcon& icon()
    {
        if (!decoded_) {
            decoded_ = std::make_unique<QIcon>(QApplication::style()->standardIcon(picture_));
        }
        return *decoded_;
    }

    QStyle::StandardPixmap picture_;
    std::unique_ptr<QIcon> decoded_;
};

} // namespace

const QIcon& StandardIcon(QStyle::StandardPixmap picture)
{
    static QHash<int, QIcon> icons = [] {
        qAddPostRoutine([] { icons.clear(); });
        return QHash<int, QIcon>();
    }();
    auto found = icons.find(int(picture));
    if (found == icons.end())
        found = icons.insert(int(picture), QIcon(new StandardIconEngine(picture)));
    return *found;
}

} // namespace ui
