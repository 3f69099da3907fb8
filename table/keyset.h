// The set of line keys that marking and merging look lines up in.
#pragma once

#include <QString>

#include "hashtables.h"

// Line keys compared either exactly or ignoring case, found in constant time.
class KeySet {
public:
    explicit KeySet(bool withCase_ = true) : withCase(withCase_) {}
    // Inserts `key`; whether it was new.
    bool insert(const QString &key) { return keys.insert(normal(key)); }
    bool contains(const QString &key) const { return keys.contains(normal(key)); }
    bool isEmpty() const { return keys.isEmpty(); }

private:
    QString normal(const QString &key) const { return withCase ? key : key.toCaseFolded(); }
    bool withCase;
    HashSet<QString> keys;
};
