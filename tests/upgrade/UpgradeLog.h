#pragma once

#include "UpgradeProgressDlg.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Upgrade commands as short words, so that a whole exchange reads as a list:
// "start", "count 3", "block 0", "leave", "install".
inline QString upgrade_word(const QByteArray& p)
{
    auto byte = [&](int i) { return i < p.size() ? static_cast<uint8_t>(p[i]) : -1; };
    auto word = [&](int i) { return byte(i) << 8 | byte(i + 1); };
    if (p == UpgradeProgressDlg::kStartRequest)
        return QStringLiteral("start");
    if (p == UpgradeProgressDlg::kLeaveRequest)
        return QStringLiteral("leave");
    if (p == UpgradeProgressDlg::kInstallRequest)
        return QStringLiteral("install");
    if (byte(1) == 0x02 && p.size() == 4)
        return QStringLiteral("count %1").arg(word(2));
    if (byte(1) == 0x03)
        return QStringLiteral("block %1").arg(word(2));
    return QString::fromLatin1(p.toHex(' '));
}

inline QStringList upgrade_words(const QList<QByteArray>& payloads)
{
    QStringList out;
    for (const QByteArray& p : payloads)
        out << upgrade_word(p);
    return out;
}

// "start", "count n", "block 0" ... "block n", "leave", "install".
inline QStringList whole_upgrade_words(int blocks)
{
    QStringList out{QStringLiteral("start"), QStringLiteral("count %1").arg(blocks)};
    for (int i = 0; i <= blocks; ++i)
        out << QStringLiteral("block %1").arg(i);
    out << QStringLiteral("leave") << QStringLiteral("install");
    return out;
}

// The bar through a whole upgrade: the transfer's values, 25 when the
// device leaves upgrade mode, 30 to 95 through the install wait, then 100.
inline QList<int> whole_upgrade_progress(const QList<int>& transfer)
{
    QList<int> out = transfer;
    out << 25;
    for (int v = 30; v <= 95; v += 5)
        out << v;
    out << 100;
    return out;
}
