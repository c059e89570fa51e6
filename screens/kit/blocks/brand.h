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

// Starts decoding the app icon off the UI thread, once per process, for the
// logos made later: called while a start waits for its fonts and store, the
// shell's first frame finds it decoded instead of waiting for it.
void startDecodingAppIcon();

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
    // Waits for the source's decode when it is still running (a logo closed
    // before its first paint).
    ~BrandLogo() override;

    [[nodiscard]] bool showsFallback() const { return image().isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture at its drawn size, made when first needed.
    [[nodiscard]] const QPixmap& image() const;

    Look m_look;
    std::shared_future<QImage> m_source;
    QSizeF m_box;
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
