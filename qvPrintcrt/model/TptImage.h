#pragma once

#include "model/TCustomTool.h"

#include <QImage>

namespace qvp {

/// The picture item. Its picture comes from the scheme itself (source 0),
/// from a picture column of a database table keyed by a grid value (1), or
/// from a picture file whose path a grid cell holds (2).
class TptImage : public TCustomTool
{
public:
    TptImage();

    /// 0 "图片文件", 1 "数据库图片", 2 "数据库路径(数据为图片的绝对路径)".
    int PicDataSource() const { return m_picDataSource; }
    void SetPicDataSource(int v) { m_picDataSource = v; }
    /// 0 natural size shrunk to fit, 1 stretched, 2 natural size.
    int PicShowType() const { return m_picShowType; }
    void SetPicShowType(int v) { m_picShowType = v; }
    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& v);
    /// The picture as a JPEG file image, as schemes store it. A picture read
    /// from JPEG keeps its bytes, so saving it again loses nothing.
    QByteArray PictureJpeg() const;
    /// Sets the picture from a stored file image; a file image that cannot be
    /// decoded empties the picture.
    void SetPictureFromData(const QByteArray& data);
    const QString& Grid() const { return m_grid; }
    void SetGrid(const QString& v) { m_grid = v; }
    const QString& Field() const { return m_field; }
    void SetField(const QString& v) { m_field = v; }
    const QString& PicTable() const { return m_picTable; }
    void SetPicTable(const QString& v) { m_picTable = v; }
    const QString& KeyField() const { return m_keyField; }
    void SetKeyField(const QString& v) { m_keyField = v; }
    const QString& PicField() const { return m_picField; }
    void SetPicField(const QString& v) { m_picField = v; }

private:
    int m_picDataSource = 0;
    int m_picShowType = 0;
    QImage m_picture;
    QByteArray m_jpeg;
    QString m_grid;
    QString m_field;
    QString m_picTable;
    QString m_keyField;
    QString m_picField;
};

} // namespace qvp
