#pragma once

#include <QAbstractListModel>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

// Entries and their texts for the screen. A text is made when it is first shown and then kept:
// the name lists of the page take their rows from one such set, so tens of thousands of names are
// not made into texts for each of six lists at every pick, nor at all until a list shows them.
class ChoiceTexts {
public:
    void assign(std::vector<std::string> entries);
    const std::vector<std::string>& entries() const { return entries_; }
    const QString& text(std::size_t k) const;
    // Changes at each assign: rows taken from an earlier set cannot be compared with this one.
    unsigned generation() const { return generation_; }

private:
    std::vector<std::string> entries_;
    mutable std::vector<QString> texts_;
    mutable std::vector<char> made_;
    unsigned generation_ = 0;
};

// The rows of one choice list's combo box. A list of thousands of names changes by a row or two
// at a pick (a name taken out, another offered again): only those rows change, so the box keeps
// the rest and nothing is built for them.
class ChoiceListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows `entries`, which are `from`'s entries less some, with `from`'s texts. False, and
    // nothing changed, when `entries` are not `from`'s entries less some, in their order.
    bool showTaken(const std::vector<std::string>& entries, const ChoiceTexts& from);
    // Shows `entries` as they are.
    void show(const std::vector<std::string>& entries);

private:
    // The rows anew: `from`'s entries where `taken` is set. Inside a reset of the model.
    void take(const ChoiceTexts& from, std::vector<char> taken);

    // Row r shows entry rows_[r] of `from_`, which is the caller's set or `own_`.
    const ChoiceTexts* from_ = &own_;
    unsigned generation_ = 0;
    std::vector<std::uint32_t> rows_;
    std::vector<char> taken_;  // of `from_`'s entries, those shown
    ChoiceTexts own_;
};

}  // namespace quorvel
