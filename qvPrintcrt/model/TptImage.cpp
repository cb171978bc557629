#include "model/TptImage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace qvp {

TptImage::TptImage() : TCustomTool(ItemKinds::Image)
{
    SetBounds(0, 0, 121, 121);
}

void TptImage::SetPicture(const QImage& v)
{
    m_picture = v;
    m_jpeg.clear();
    Changed();
}

QByteArray TptImage::PictureJpeg() const
{
    if (m_picture.isNull())
        return {};
    if (!m_jpeg.isEmpty())
        return m_jpeg;
    // JPEG has no transparency: transparent parts become white, as on paper.
    QImage flat(m_picture.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter p(&flat);
        p.drawImage(0, 0, m_picture);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(90);
    writer.write(flat);
    return data;
}

void TptImage::SetPictureFromData(const QByteArray& data)
{
    QImage image;
    const bool ok = !data.isEmpty() && image.loadFromData(data);
    m_picture = ok ? image : QImage();
    m_jpeg = ok && data.startsWith("\xFF\xD8") ? data : QByteArray();
    Changed();
}

} // namespace qvp
