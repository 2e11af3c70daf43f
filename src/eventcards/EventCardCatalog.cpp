/*
 * Holds a fixed catalogue of event cards, built at compile time, and looks cards up by exact name.
 * Each entry holds a name, a slot digit, a picture name and a faces text. The choice list puts
 * kNoCard first, then catalogue names in catalogue order. Every lookup by name goes through
 * findEventCard, a linear scan, so eventCardCatalogLookup and fitsSlotColour both treat an unknown
 * name as no entry found.
 */
#include "eventcards/EventCardCatalog.h"

namespace quorvel::eventcards {

namespace {
// The faces text is a kind and value given twice, as "DEF=3=MOV=1" for a two-face card; a one-face
// card repeats the same pair. Each picture name starts with its entry's digit and a dash.
constexpr std::array<EventCardEntry, kCatalogSize> kCatalog{{
    {"劍1", 0, "0-atks1", "ATK-劍=1=ATK-劍=1"},
    {"劍2", 0, "0-atks2", "ATK-劍=2=ATK-劍=2"},
    {"劍3", 0, "0-atks3", "ATK-劍=3=ATK-劍=3"},
    {"劍4", 1, "1-atks4", "ATK-劍=4=ATK-劍=4"},
    {"劍5", 1, "1-atks5", "ATK-劍=5=ATK-劍=5"},
    {"劍6", 1, "1-atks6", "ATK-劍=6=ATK-劍=6"},
    {"劍7", 1, "1-atks7", "ATK-劍=7=ATK-劍=7"},
    {"劍8", 1, "1-atks8", "ATK-劍=8=ATK-劍=8"},
    {"槍1", 0, "0-atkg1", "ATK-槍=1=ATK-槍=1"},
    {"槍2", 0, "0-atkg2", "ATK-槍=2=ATK-槍=2"},
    {"槍3", 0, "0-atkg3", "ATK-槍=3=ATK-槍=3"},
    {"槍4", 2, "2-atkg4", "ATK-槍=4=ATK-槍=4"},
    {"槍5", 2, "2-atkg5", "ATK-槍=5=ATK-槍=5"},
    {"槍6", 2, "2-atkg6", "ATK-槍=6=ATK-槍=6"},
    {"槍7", 2, "2-atkg7", "ATK-槍=7=ATK-槍=7"},
    {"槍8", 2, "2-atkg8", "ATK-槍=8=ATK-槍=8"},
    {"特1", 0, "0-spe1", "SPE=1=SPE=1"},
    {"特2", 0, "0-spe2", "SPE=2=SPE=2"},
    {"特3", 7, "7-spe3", "SPE=3=SPE=3"},
    {"特4", 7, "7-spe4", "SPE=4=SPE=4"},
    {"特5", 7, "7-spe5", "SPE=5=SPE=5"},
    {"防1", 0, "0-def1", "DEF=1=DEF=1"},
    {"防2", 0, "0-def2", "DEF=2=DEF=2"},
    {"防3", 0, "0-def3", "DEF=3=DEF=3"},
    {"防4", 3, "3-def4", "DEF=4=DEF=4"},
    {"防5", 3, "3-def5", "DEF=5=DEF=5"},
    {"防7", 3, "3-def7", "DEF=7=DEF=7"},
    {"移1", 0, "0-mov1", "MOV=1=MOV=1"},
    {"移2", 4, "4-mov2", "MOV=2=MOV=2"},
    {"移3", 4, "4-mov3", "MOV=3=MOV=3"},
    {"移4", 4, "4-mov4", "MOV=4=MOV=4"},
    {"移5", 4, "4-mov5", "MOV=5=MOV=5"},
    {"機會1", 0, "0-draw1", "DRAW=1=DRAW=1"},
    {"機會2", 5, "5-draw2", "DRAW=2=DRAW=2"},
    {"機會3", 5, "5-draw3", "DRAW=3=DRAW=3"},
    {"機會4", 5, "5-draw4", "DRAW=4=DRAW=4"},
    {"機會5", 5, "5-draw5", "DRAW=5=DRAW=5"},
    {"詛咒術1", 6, "6-brk1", "BRK=1=BRK=1"},
    {"詛咒術2", 6, "6-brk2", "BRK=2=BRK=2"},
    {"詛咒術3", 6, "6-brk3", "BRK=3=BRK=3"},
    {"詛咒術5", 6, "6-brk5", "BRK=5=BRK=5"},
    {"HP回復1", 3, "3-hp1", "HPL=1=HPL=1"},
    {"HP回復2", 3, "3-hp2", "HPL=2=HPL=2"},
    {"HP回復3", 3, "3-hp3", "HPL=3=HPL=3"},
    {"劍3/槍1", 0, "0-atks3g1", "ATK-劍=3=ATK-槍=1"},
    {"劍4/槍2", 1, "1-atks4g2", "ATK-劍=4=ATK-槍=2"},
    {"劍5/槍3", 1, "1-atks5g3", "ATK-劍=5=ATK-槍=3"},
    {"槍3/劍1", 0, "0-atkg3s1", "ATK-槍=3=ATK-劍=1"},
    {"槍4/劍2", 2, "2-atkg4s2", "ATK-槍=4=ATK-劍=2"},
    {"槍5/劍3", 2, "2-atkg5s3", "ATK-槍=5=ATK-劍=3"},
    {"防3/移1", 0, "0-def3mov1", "DEF=3=MOV=1"},
    {"防4/移1", 3, "3-def4mov1", "DEF=4=MOV=1"},
    {"防5/移1", 3, "3-def5mov1", "DEF=5=MOV=1"},
    {"特1/防1", 0, "0-spe1def1", "SPE=1=DEF=1"},
    {"特2/防2", 7, "7-spe2def2", "SPE=2=DEF=2"},
    {"特3/防3", 7, "7-spe3def3", "SPE=3=DEF=3"},
    {"劍3/移1", 0, "0-atks3mov1", "ATK-劍=3=MOV=1"},
    {"劍4/移1", 1, "1-atks4mov1", "ATK-劍=4=MOV=1"},
    {"劍5/移1", 1, "1-atks5mov1", "ATK-劍=5=MOV=1"},
    {"槍3/移1", 0, "0-atkg3mov1", "ATK-槍=3=MOV=1"},
    {"槍4/移1", 2, "2-atkg4mov1", "ATK-槍=4=MOV=1"},
    {"槍5/移1", 2, "2-atkg5mov1", "ATK-槍=5=MOV=1"},
    {"劍3/防1", 0, "0-atks3def1", "ATK-劍=3=DEF=1"},
    {"槍3/防1", 0, "0-atkg3def1", "ATK-槍=3=DEF=1"},
    {"移1/特1", 0, "0-mov1spe1", "MOV=1=SPE=1"},
    {"移2/特2", 4, "4-mov2spe2", "MOV=2=SPE=2"},
    {"移3/特3", 4, "4-mov3spe3", "MOV=3=SPE=3"},
    // Known to the catalogue, never offered by a slot list: they reach a deck only by a script.
    {"劍5/槍5", 0, "0-atks5g5", "ATK-劍=5=ATK-槍=5"},
    {"聖水", 0, "0-hpw", "HPW=1=HPW=1"},
}};

// Index 0 is kNoCard and index i is the name of catalogue entry i - 1, so any choice-list index
// after 0, minus one, is a catalogue index.
constexpr std::array<std::string_view, kChoiceListSize> makeChoiceList() {
    std::array<std::string_view, kChoiceListSize> list{};
    list[0] = kNoCard;
    for (int i = 1; i < kChoiceListSize; ++i) list[i] = kCatalog[i - 1].name;
    return list;
}
constexpr std::array<std::string_view, kChoiceListSize> kChoiceList = makeChoiceList();
}  // namespace

// Both arrays are static constants, so references and pointers into them stay valid for the whole
// run.
const std::array<EventCardEntry, kCatalogSize>& eventCardCatalog() { return kCatalog; }

const std::array<std::string_view, kChoiceListSize>& eventCardChoiceList() { return kChoiceList; }

// Compares the name byte for byte, returning the first match or nullptr.
const EventCardEntry* findEventCard(std::string_view name) {
    for (const EventCardEntry& e : kCatalog)
        if (e.name == name) return &e;
    return nullptr;
}

std::string eventCardCatalogLookup(std::string_view name, int query) {
    const EventCardEntry* e = findEventCard(name);
    // A digit query on a known name gives its decimal text, so an entry with digit 7 gives "7"; an
    // unknown name gives kUnknownDigit for a digit query and empty text for the picture and faces
    // queries. An unrecognised query gives empty text for any name.
    switch (query) {
        case kQueryDigit:
            return e ? std::to_string(e->digit) : std::string(kUnknownDigit);
        case kQueryPicture:
            return e ? std::string(e->picture) : std::string();
        case kQueryFaces:
            return e ? std::string(e->faces) : std::string();
        default:
            return {};
    }
}

EventCardKind eventCardKindOf(battle::FaceKind kind) {
    // Only Draw, Brk, Hpl and Hpw map to a catalogue kind; any other face kind gives kKindNone.
    switch (kind) {
        case battle::FaceKind::Draw: return kKindDraw;
        case battle::FaceKind::Brk: return kKindBrk;
        case battle::FaceKind::Hpl: return kKindHpl;
        case battle::FaceKind::Hpw: return kKindHpw;
        default: return kKindNone;
    }
}

bool fitsSlotColour(std::string_view name, std::string_view slotDigit) {
    const EventCardEntry* e = findEventCard(name);
    // An unknown name fits no slot.
    if (!e) return false;
    // Digit-0 entries fit any slot, even an empty slotDigit; any other entry needs slotDigit to be
    // exactly its one digit, so an entry with digit 3 fits "3" but not "13" or "".
    return e->digit == 0 || (slotDigit.size() == 1 && slotDigit[0] - '0' == e->digit);
}

}  // namespace quorvel::eventcards
