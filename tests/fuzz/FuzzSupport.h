#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <random>

namespace fuzz {

/// Writes the bytes to a file, replacing it; whether all were written.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

/// A copy of `original` with one to sixteen changes at random places: one
/// in ten removes a run of up to 64 bytes and one in ten repeats it (which
/// is what shifts the fields of a text file); the rest overwrite one byte
/// with `byte(random)` (the length of a zip member stays as its directory
/// says).
template <typename Byte>
QByteArray damaged(const QByteArray& original, std::mt19937& random, Byte byte)
{
    QByteArray bytes = original;
    std::uniform_int_distribution<int> count(1, 16);
    for (int k = count(random); k > 0 && !bytes.isEmpty(); --k) {
        std::uniform_int_distribution<qsizetype> where(0, bytes.size() - 1);
        const qsizetype at = where(random);
        const qsizetype run = std::min<qsizetype>(1 + random() % 64, bytes.size() - at);
        switch (random() % 10) {
        case 0:
            bytes.remove(at, run);
            break;
        case 1:
            bytes.insert(at, bytes.mid(at, run));
            break;
        default:
            bytes[at] = byte(random);
        }
    }
    return bytes;
}

} // namespace fuzz
