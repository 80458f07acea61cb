#pragma once

#include "genealogy/BookTreeBuilder.h"

#include <QStringList>

namespace renderertest {

// Builds the tree from the database already open; asks nothing and keeps the messages.
class QuietHost : public BookTreeHost {
public:
    bool LoadDataFile(const QString&) override { return true; }
    void ShowMessage(const QString& text) override { messages.append(text); }
    int ChooseUnion(UnionQuestion, const QList<UnionChoiceEntry>&, int defaultEntry) override { return defaultEntry; }
    QStringList messages;
};

} // namespace renderertest
