#include "support/integration/WordTies.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "rooms/kit/Room.h"

namespace vantrel::testing {

namespace {

constexpr std::array<std::string_view, 40> kSmallWords{
    "a",    "an",   "the",  "of",   "to",   "in",   "on",   "at",   "and",  "or",   "is",   "it",   "its",  "this",
    "that", "with", "for",  "from", "by",   "be",   "are",  "was",  "as",   "i",    "my",   "me",   "you",  "your",
    "there", "here", "has", "have", "had",  "but",  "so",   "some", "into", "just", "been", "very"};

bool isNumber(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// A word as compared: its singular.
std::string singular(std::string word) {
    if (isNumber(word) || word.size() <= 3) return word;
    if (word.size() > 4 && word.ends_with("ies")) return word.substr(0, word.size() - 3) + "y";
    for (std::string_view end : {"ches", "shes", "sses", "xes"})
        if (word.ends_with(end)) return word.substr(0, word.size() - 2);
    if (word.ends_with('s') && !word.ends_with("ss") && !word.ends_with("us")) word.pop_back();
    return word;
}

// The letters that differ between two words: the least count of letters put in, left out, changed
// or two side by side swapped that turns one into the other.
size_t lettersApart(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

bool same(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (isNumber(a) || isNumber(b)) return false;
    const std::string& shorter = a.size() < b.size() ? a : b;
    const std::string& longer = a.size() < b.size() ? b : a;
    if (shorter.size() >= 3 && longer.starts_with(shorter)) return true;
    // A misspelt word: a letter apart from five letters on, two from seven.
    return shorter.size() >= 5 && lettersApart(a, b) <= (shorter.size() >= 7 ? 2u : 1u);
}

// How many of the words `of` lie among `in`; -1 when both hold numbers and they share none.
int held(const std::vector<std::string>& of, const std::vector<std::string>& in, bool numbersCount) {
    int found = 0;
    bool numbersOf = false, numbersIn = false, numberShared = false;
    for (const std::string& w : in) numbersIn |= isNumber(w);
    for (const std::string& w : of) {
        const bool number = isNumber(w);
        numbersOf |= number;
        const bool there = std::any_of(in.begin(), in.end(), [&](const std::string& v) { return same(w, v); });
        if (number) numberShared |= there;
        if (there && (!number || numbersCount)) ++found;
    }
    if (numbersCount && numbersOf && numbersIn && !numberShared) return -1;
    return found;
}

} // namespace

std::vector<std::string> WordTies::wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    auto end = [&] {
        if (word.empty()) return;
        if (isNumber(word)) {
            const size_t first = word.find_first_not_of('0');
            word = first == std::string::npos ? "0" : word.substr(first);
        }
        if (std::find(kSmallWords.begin(), kSmallWords.end(), word) == kSmallWords.end()) words.push_back(singular(word));
        word.clear();
    };
    char before = ' ';
    for (char c : text) {
        const bool letter = std::isalpha(static_cast<unsigned char>(c)), digit = std::isdigit(static_cast<unsigned char>(c));
        if (c == '\'') continue; // "fan's" reads "fans"
        if (!letter && !digit) {
            end();
        } else {
            // A capital after a small letter, and letters beside digits, start a word ("hardDrive", "door2").
            const bool capitalAfterSmall = std::isupper(static_cast<unsigned char>(c)) && std::islower(static_cast<unsigned char>(before));
            const bool kindChanges = !word.empty() && (digit != static_cast<bool>(std::isdigit(static_cast<unsigned char>(before))));
            if (capitalAfterSmall || kindChanges) end();
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        before = c;
    }
    end();
    return words;
}

const std::vector<std::string>& WordTies::areasNamedBy(const Room& room, const std::string& words) const {
    const std::vector<std::string> names = room.hotspots().names();
    auto known = mRooms.find(room.roomName());
    if (known == mRooms.end() || known->second.areas.size() != names.size()) {
        OfRoom of;
        for (const std::string& name : names) {
            Area area{name, wordsOf(name), {}};
            if (mOtherName)
                for (std::string& w : wordsOf(mOtherName(name))) area.ownWords.push_back(std::move(w));
            for (std::string_view line : room.linesOf(name))
                for (std::string& w : wordsOf(line)) area.lineWords.push_back(std::move(w));
            of.areas.push_back(std::move(area));
        }
        known = mRooms.insert_or_assign(std::string(room.roomName()), std::move(of)).first;
    }
    OfRoom& of = known->second;
    if (auto asked = of.named.find(words); asked != of.named.end()) return asked->second;
    const std::vector<std::string> asked = wordsOf(words);
    std::vector<std::string> tied;
    // By the areas' names (a number only when the words are no more than numbers), else by the
    // lines that hold the most of them.
    const bool onlyNumbers = std::all_of(asked.begin(), asked.end(), isNumber);
    for (const Area& area : of.areas) {
        int score = held(asked, area.ownWords, true);
        if (!onlyNumbers && score > 0) {
            const int numbers = static_cast<int>(std::count_if(asked.begin(), asked.end(), [&](const std::string& w) {
                return isNumber(w) && std::find(area.ownWords.begin(), area.ownWords.end(), w) != area.ownWords.end();
            }));
            if (score == numbers) score = 0; // a number alone ties no area with a name of words
        }
        if (score > 0) tied.push_back(area.name);
    }
    if (tied.empty()) {
        // Lines say much: they name an area by half its words at least.
        const int words = static_cast<int>(std::count_if(asked.begin(), asked.end(), [](const std::string& w) { return !isNumber(w); }));
        int best = 0;
        for (const Area& area : of.areas) {
            const int score = held(asked, area.lineWords, false);
            if (score <= 0 || 2 * score < words || score < best) continue;
            if (score > best) tied.clear(), best = score;
            tied.push_back(area.name);
        }
    }
    return of.named[words] = std::move(tied);
}

} // namespace vantrel::testing
