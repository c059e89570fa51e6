#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace velari::screens {

// The frame of a text field around any control: filled white, a sand border
// of radius 12 (saffron and 2 pixels wide while the control has focus) and
// the label floating at the top.
class DecoratedField : public QWidget {
    Q_OBJECT
public:
    DecoratedField(const QString& label, QWidget* control, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* control() const { return m_control; }
    [[nodiscard]] QString label() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QWidget* m_control;
    bool m_focused = false;
};

} // namespace velari::screens
