#pragma once

#include <QLabel>
#include <QString>

namespace velari::screens {

// A one-line plain-text label that cuts its text with an ellipsis to the
// width it is given; the full text stays available (fullText, and as plain
// text in the tool tip).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    [[nodiscard]] const QString& fullText() const { return m_fullText; }
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateElided();

    QString m_fullText;
};

} // namespace velari::screens
