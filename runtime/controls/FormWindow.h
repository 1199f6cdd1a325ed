#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QWidget>

#include <optional>

namespace runtime {

// A form's window (its client area, where the program draws its own title
// row): its background picture, drawn unscaled from the top-left corner and
// clipped at the edges. Where the form has the picture twice as fine too,
// that one is drawn on screens of a device pixel ratio above 1; each is read
// only where it is drawn. When the desktop's theme changes, the text colours
// of its controls are weighed again.
class FormWindow : public QWidget
{
    Q_OBJECT

public:
    // The picture's resource path, and the fine one's bytes (see
    // FormDescription); finePicture may be empty.
    FormWindow(const QString &picture, QByteArrayView finePicture, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &pictureFor(qreal devicePixelRatio);

    QString m_picturePath;
    QByteArrayView m_finePictureBytes;
    std::optional<QImage> m_picture;     // once read
    std::optional<QImage> m_finePicture; // once read; null where there is none
};

} // namespace runtime
