#pragma once

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <future>
#include <optional>

namespace velari::screens {

// assets/branding/app_icon.png beside the executable.
[[nodiscard]] QString appIconPath();

// The logo's picture at size device pixels: the source scaled as every logo
// draws it. The build writes it beforehand for the sizes the start-up shows
// (see presizedLogoPath), so that those logos never decode the large source.
[[nodiscard]] QImage scaledLogo(const QImage& source, const QSize& size);
// The size in device pixels at which a source of sourceSize is drawn inside
// box (logical pixels) at the device pixel ratio: the source's shape kept.
[[nodiscard]] QSize fittedLogoSize(const QSize& sourceSize, const QSizeF& box, qreal ratio);
// Where the build keeps the source scaled into a box of box device pixels,
// beside the source, as plain pixels that need no image decoder (whose
// plugins would be looked up first): app_icon.png into 28 by 28 is
// app_icon_28x28.pixels.
[[nodiscard]] QString presizedLogoPath(const QString& sourcePath, const QSize& box);
// Writes picture (32 bits a pixel) to path; false when it cannot.
[[nodiscard]] bool writePresizedLogo(const QImage& picture, const QString& path);
// The picture the build wrote for sourcePath into box, or a null image when
// there is none or it is damaged.
[[nodiscard]] QImage readPresizedLogo(const QString& sourcePath, const QSize& box);

// Starts decoding the app icon off the UI thread, once per process, for the
// logos made later whose size the build did not write: called once the
// shell's first frame is painted, their first paint finds it decoded.
void startDecodingAppIcon();
// Waits for every decode started: one still running when the process ends
// would read through Qt's image plugins while they are torn down. The
// application object does it when it goes; a process that keeps its
// application to the end calls it before it returns.
void finishDecodingAppIcons();

// The circular logo: a disc of background, the app icon contained inside the
// padding, and a ring when borderWidth is above 0 (saffron at 30 % unless a
// colour is given). When the image cannot be loaded, a saffron sun glyph of
// 55 % of the size stands in.
class BrandLogo : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QColor> borderColor;
        double borderWidth = 0.0;
        QColor background = Qt::transparent;
        QMarginsF padding;
    };

    BrandLogo(int size, Look look, QWidget* parent = nullptr);
    BrandLogo(int size, Look look, const QString& imagePath, QWidget* parent = nullptr);

    [[nodiscard]] bool showsFallback() const { return image().isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture at its drawn size, made when first needed.
    [[nodiscard]] const QPixmap& image() const;

    Look m_look;
    QString m_path;
    QSizeF m_box;
    // The source's decoding, started when it is made unless the build wrote
    // the picture at this logo's size.
    mutable std::optional<std::shared_future<QImage>> m_source;
    mutable std::optional<QPixmap> m_image;
};

// The logo of the start-up screen and the about section: padding of 10 % of
// the size, #FF9933 at 15 % behind it and a saffron ring at 30 %, 1.5 wide.
[[nodiscard]] BrandLogo* makeAppLogo(int size, QWidget* parent = nullptr);

// The logo with the product name "Velari" and, optionally, the tagline;
// beside the texts or, stacked, above them (texts centred).
class BrandHeader : public QWidget {
    Q_OBJECT
public:
    BrandHeader(int logoSize, bool showTagline, bool stacked, QWidget* parent = nullptr);

    [[nodiscard]] BrandLogo* logo() const { return m_logo; }

private:
    BrandLogo* m_logo;
};

// The app icon as a rounded square tile (corner radius 22 % of the size), the
// saffron sun glyph standing in when the image cannot be loaded.
class AppIconTile : public QWidget {
    Q_OBJECT

public:
    explicit AppIconTile(int size, QWidget* parent = nullptr);
    AppIconTile(int size, const QString& imagePath, QWidget* parent = nullptr);

    [[nodiscard]] bool showsFallback() const { return m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
};

} // namespace velari::screens
