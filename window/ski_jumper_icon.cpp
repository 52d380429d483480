#include "window/glyphs.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// The ski jumper at the window's sizes, each made only when it is asked for: the pictures drawn
// pixel by pixel up to 48, the smooth drawings above them.
class SkiJumperIconEngine : public QIconEngine {
public:
    // The same picture in every mode: the ski jumper is never shown greyed.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override {
        return QPixmap::fromImage(
            skiJumperImage(fittingSize(std::min(size.width(), size.height()))));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
        const int side = fittingSize(std::min(size.width(), size.height()));
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const int side : windowIconSizes)
            sizes << QSize(side, side);
        return sizes;
    }

    QIconEngine *clone() const override { return new SkiJumperIconEngine; }
    QString key() const override { return QStringLiteral("SkiJumperIconEngine"); }

private:
    // The largest size of the family that fits, the smallest where none does.
    static int fittingSize(int side) {
        int fitting = skiJumperIconSizes.front();
        for (const int drawn : skiJumperIconSizes)
            if (drawn <= side)
                fitting = drawn;
        return fitting;
    }
};

} // namespace

QIcon skiJumperIcon() {
    return QIcon(new SkiJumperIconEngine);
}
