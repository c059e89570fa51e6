#pragma once

#include <QPointer>
#include <QWidget>

namespace velari::screens {

struct BottomSheetOptions {
    double initialFraction = 0.72; // of the window's height
    double minFraction = 0.45;
    double maxFraction = 0.92;
    bool draggable = true; // drag the handle between min and max; no snapping
};

// A modal sheet that rises from the bottom of a window: a dimmed scrim
// (a click on it closes the sheet, as Escape does) and a white panel with top
// corners of radius 16 and a drag handle, holding the content.
class BottomSheet : public QWidget {
    Q_OBJECT
public:
    BottomSheet(QWidget* content, BottomSheetOptions options, QWidget* window);

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] double heightFraction() const { return m_fraction; }
    // Sets the panel's height as a fraction, kept between min and max.
    void setHeightFraction(double fraction);
    [[nodiscard]] QRect panelRect() const;

public slots:
    void dismiss();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();

    QWidget* m_content;
    BottomSheetOptions m_options;
    double m_fraction;
    bool m_dragging = false;
    int m_dragOffset = 0;
};

// Shows content in a bottom sheet over context's window.
BottomSheet* showBottomSheet(QWidget* context, QWidget* content, BottomSheetOptions options = {});

// Closes the sheet or dialog that holds widget, as a close button inside it does.
void closeEnclosingSheet(QWidget* widget);

} // namespace velari::screens
