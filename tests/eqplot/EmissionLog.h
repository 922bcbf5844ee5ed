#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

// Every emission of the watched signals of one object, in the order they
// came (one QSignalSpy per signal would lose the order between signals).
class EmissionLog : public QObject {
public:
    struct Entry {
        QString name;
        QVariantList args;
    };

    template <typename Sender, typename... Args>
    void watch(Sender* sender, const char* name, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this, [this, name](Args... args) {
            entries.append({QString::fromLatin1(name), QVariantList{QVariant::fromValue(args)...}});
        });
    }

    QStringList names() const
    {
        QStringList out;
        for (const Entry& e : entries)
            out.append(e.name);
        return out;
    }

    QList<Entry> of(const QString& name) const
    {
        QList<Entry> out;
        for (const Entry& e : entries)
            if (e.name == name)
                out.append(e);
        return out;
    }

    QList<Entry> entries;
};
