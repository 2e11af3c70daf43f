/*
 * A list model that shows either its own entries or an ordered subset of a shared ChoiceTexts.
 * ChoiceTexts converts entries to QString only when first asked and bumps a generation on each
 * assign; the model records that generation to know whether its taken flags still describe the
 * same list. showTaken applies small changes as single-row inserts and removals and resets the
 * model for large or incomparable ones.
 */
#include "setup/ChoiceListModel.h"

namespace quorvel {

namespace {

// Beyond this many rows to take out or put in, building the rows afresh is the cheaper way.
constexpr std::size_t kMostRowChanges = 64;

}  // namespace

void ChoiceTexts::assign(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    texts_.assign(entries_.size(), QString());
    made_.assign(entries_.size(), 0);
    ++generation_;
}

// Converts once and caches the result; k must be a valid entry index.
const QString& ChoiceTexts::text(std::size_t k) const {
    if (!made_[k]) {
        texts_[k] = QString::fromStdString(entries_[k]);
        made_[k] = 1;
    }
    return texts_[k];
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return from_->text(rows_[static_cast<std::size_t>(index.row())]);
}

// The entries must appear in the source in the same order, matched greedily: with all {a,b,c},
// entries {a,c} give taken {1,0,1}, while {c,a} fail and leave the model as it was.
bool ChoiceListModel::showTaken(const std::vector<std::string>& entries, const ChoiceTexts& from) {
    const std::vector<std::string>& all = from.entries();
    std::vector<char> taken(all.size(), 0);
    std::size_t next = 0;
    for (std::size_t k = 0; k < all.size() && next < entries.size(); ++k)
        if (all[k] == entries[next]) {
            taken[k] = 1;
            ++next;
        }
    if (next != entries.size()) return false;

    // The old flags can only be compared when the source and its generation are unchanged;
    // otherwise they may describe another list.
    const bool comparable = from_ == &from && generation_ == from.generation();
    std::size_t changes = 0;
    if (comparable)
        for (std::size_t k = 0; k < all.size(); ++k) changes += taken[k] != taken_[k];
    if (!comparable || changes > kMostRowChanges) {
        beginResetModel();
        take(from, std::move(taken));
        endResetModel();
        return true;
    }
    if (changes == 0) return true;
    // row is the position in rows_ of entry k: an insert advances it, a removal keeps it since the
    // next row moves up into its place.
    int row = 0;
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (taken[k] == taken_[k]) {
            row += taken[k];
        } else if (taken[k]) {
            beginInsertRows({}, row, row);
            rows_.insert(rows_.begin() + row, static_cast<std::uint32_t>(k));
            endInsertRows();
            ++row;
        } else {
            beginRemoveRows({}, row, row);
            rows_.erase(rows_.begin() + row);
            endRemoveRows();
        }
    }
    taken_ = std::move(taken);
    return true;
}

void ChoiceListModel::show(const std::vector<std::string>& entries) {
    // Showing the same own entries again is skipped, sparing a reset.
    if (from_ == &own_ && entries == own_.entries()) return;
    beginResetModel();
    own_.assign(entries);
    take(own_, std::vector<char>(entries.size(), 1));
    endResetModel();
}

void ChoiceListModel::take(const ChoiceTexts& from, std::vector<char> taken) {
    from_ = &from;
    generation_ = from.generation();
    taken_ = std::move(taken);
    rows_.clear();
    for (std::size_t k = 0; k < taken_.size(); ++k)
        if (taken_[k]) rows_.push_back(static_cast<std::uint32_t>(k));
}

}  // namespace quorvel
