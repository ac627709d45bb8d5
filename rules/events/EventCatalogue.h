// The 44 events as the events screen shows them: each one's row, response list, extra controls
// and consequence lines, and the player's choices on its page. Plain data and model reads; no
// window is needed here, so the tests and the screen share one description of every page.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TfFunc;

namespace vd::events {

// Where an event's response options come from.
enum class Options {
    Fixed,          // the options of the table, always the same
    Notification,   // the single option "Notification"
    Nuclear,        // rebuilt each turn from the nuclear phase-out state
    Accident,       // the nuclear list with "Improve building standards" while the standard is below 5
    AccidentOther,  // as Accident, or "Glad we have no nukes" alone without nuclear units
    SeaWall,        // rebuilt from the sea defences against the sea-level rise
    Habitat,        // rebuilt from the habitat protection in force
};

struct EventInfo {
    const char* name;
    // The row caption; empty for the four captions composed every turn.
    const char* caption;
    bool probability;        // the row shows the event's probability
    const char* icon;        // row icon in Images/, empty when the row has none
    Options options;
    std::vector<const char*> fixedOptions;
    int lines;               // consequence lines on the page
    bool warOnTerror = false;  // a security-forces list below the response list
    int banArea = -1;          // the research area a ban box forbids (0 biotechnology, 3 nuclear)
    bool lobby = false;        // the box "Lobby other regions against nuclear power"
    // The lines of a page that shows the same text whatever the choice.
    std::vector<const char*> fixedLines = {};
};

// A height in metres with one decimal, its unit written as the player's language writes it
// ("0.5m" in English, "0,5 m" in German): the events' pages and the decision on sea defences.
std::string Metres(TfFunc& f, double x);

// Every event in the model's order of TfFunc::EventNames.
const std::vector<EventInfo>& Catalogue();
// The entry of an identifier; nullptr for any other text.
const EventInfo* FindEvent(const std::string& name);

// The page's contents as the player set them: the English texts of the response options shown,
// the one selected and the extra controls.
struct PageChoice {
    std::vector<std::string> options;
    int selected = 0;
    int warOnTerror = 0;      // 0..5, the position of the security-forces list
    bool ban = false;         // the ban box is ticked
    bool banExisting = false; // the ban was in force before this turn (ticked and greyed)
    bool lobby = false;       // the lobby box is ticked (it is unticked while hidden)

    // The English text of the selected option; empty when the list is empty.
    const std::string& Option() const;
};

// The choices of every page by its event's identifier.
using Choices = std::map<std::string, PageChoice>;

// The option list of the event as it is rebuilt at the start of the turn for the player's
// state in the year (fixed lists as they stand).
std::vector<std::string> OptionsOf(TfFunc& model, const EventInfo& event, int player, int year);

// A page's choices as the start of a turn sets them: the first option, the security level,
// research bans and lobbying as the model holds them.
PageChoice StartChoice(TfFunc& model, const EventInfo& event, int player, int year);

// Whether the lobby box of a page is offered for its selected response.
bool LobbyOffered(const TfFunc& model, const EventInfo& event, const PageChoice& choice);

// What the responses that cost money cost in a turn. They are priced on the turn's state before
// any response, which both the pages and the application read, so that the cost a page states is
// the cost booked whatever the other events of the turn do first.
struct ResponsePrices {
    int32_t drought = 0;        // "Improve irrigation and water storage"
    int32_t floods = 0;         // "Upgrade flood defences"
    int32_t air = 0;            // "Improve pollution controls" of the three pollution events
    int32_t water = 0;
    int32_t persistent = 0;
    std::array<int32_t, 4> seaDefences{};  // the upgrades by +0.5, +1.0, +1.5 and +2.0 m
    int32_t gtrDonation = 0;    // "Resist the demands": negative, the donation adds to the funds
    int32_t welfare = 0;        // "Increase welfare spending": the running cost of one more level

    bool operator==(const ResponsePrices&) const = default;
};

// The prices on the player's state in the year as it stands (the current player and year).
ResponsePrices PricesOf(TfFunc& model, int player, int year);

// The amount the selected response of the event books; none for a response that books nothing.
std::optional<int32_t> PriceOf(const ResponsePrices& prices, const std::string& event, const PageChoice& choice);

// The consequence lines of the page for the selected response, each in the player's language
// (the model's translator), as many as the page has; empty strings are empty lines. A response
// that costs money states the price it books.
std::vector<std::string> PageLines(TfFunc& model, const EventInfo& event, const PageChoice& choice, int player,
                                   int year, const ResponsePrices& prices);

// The options that mean "keep the nuclear policy": "Do nothing" and "Proceed with current policy".
bool KeepsNuclearPolicy(const std::string& option);

}  // namespace vd::events
