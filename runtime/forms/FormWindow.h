#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace runtime {

// A form's top-level widget: its background picture, drawn unscaled from the
// top-left corner and clipped at the edges. Where the form has the picture
// twice as fine too, that one is drawn on screens of a device pixel ratio
// above 1, and is read only there. When the desktop's theme changes, the
// text colours of its controls are weighed again.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    // The pictures' resource paths; finePicture may be empty.
    FormWindow(const QString &picture, const QString &finePicture, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &pictureFor(qreal devicePixelRatio);

    QPixmap m_picture;
    QString m_finePicturePath;
    std::optional<QPixmap> m_finePicture; // once looked for; null where there is none
};

} // namespace runtime
