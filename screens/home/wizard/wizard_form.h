#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

// Small form pieces of the wizard's step pages.
namespace velari::screens {

// A framed text field with its label on top and, below the frame, either the
// error text (red) or the supporting text (secondary).
class FormField : public QWidget {
    Q_OBJECT
public:
    FormField(const QString& label, QWidget* control, QWidget* parent = nullptr);

    void setSupportingText(const QString& text);
    void setErrorText(const std::optional<QString>& text);
    [[nodiscard]] QString errorText() const { return m_error.value_or(QString()); }
    [[nodiscard]] QString supportingText() const { return m_supporting; }
    [[nodiscard]] QWidget* control() const { return m_control; }

private:
    void refresh();

    QWidget* m_control;
    QLabel* m_line;
    QString m_supporting;
    std::optional<QString> m_error;
};

// A single-line field of a form: framed, labelled, with a hint.
[[nodiscard]] FormField* makeLineField(
    const QString& label, const QString& hint, const QString& objectName, QLineEdit** edit);

// A tappable row: title over value, a trailing icon; clicked() on a tap.
class PickerRow : public QWidget {
    Q_OBJECT
public:
    PickerRow(const QString& title, char16_t iconGlyph, QWidget* parent = nullptr);

    void setValue(const QString& value);
    [[nodiscard]] QString value() const;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLabel* m_value;
    bool m_hovered = false;
};

} // namespace velari::screens
