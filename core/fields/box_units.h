#pragma once

#include "core/fields/field_catalogue.h"
#include "core/units/unit_system.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the boxes of one page (or one command line) show in a unit system,
// and the texts in feet the computations read behind them. The records stay
// in feet; only this layer knows what a box shows.
//
// A box whose text came from a conversion keeps the exact feet it came
// from for as long as it shows that text, so switching systems never
// changes a design, and switching back restores the texts shown before.
class BoxUnits {
public:
    explicit BoxUnits(UnitSystem system = UnitSystem::UsCustomary) : m_system(system) {}

    UnitSystem System() const { return m_system; }

    // The text the computation reads for what the box shows: a length typed
    // in metres becomes feet; a result read back is the number it shows, in
    // the unit it shows; a converted text gives the feet behind it.
    std::string Read(const Field& field, const std::string& shown);
    // Whether Read gives the shown text itself, and keeps nothing new.
    bool ReadsAsShown(const Field& field, const std::string& shown) const;

    // What the box shows for the text the computation left in its record,
    // given the unrounded value behind it when the action computed it.
    std::string Show(const Field& field, const std::string& computed, std::optional<double> value);
    // The same for a result text its computation just wrote from the value;
    // valid until the layer next changes.
    const std::string& ShowWritten(const Field& field, const std::string& computed, double value);

    // A number box of a length (or any number) in feet: whether the box
    // holds a number, and the feet it stands for; and the text a value in
    // feet is shown with.
    bool ReadNumber(const Field& field, const std::string& shown, double& feet);
    // The same for a text already read as a number box reads it (none: it
    // holds no number), which a text shown as it is read needs no more.
    bool ReadNumber(const Field& field, const std::string& shown, std::optional<double> number, double& feet);
    std::string NumberText(const Field& field, double feet);

    // The box's text in the other system, for the text it shows now. Convert
    // every box, then SetSystem.
    std::string Converted(const Field& field, const std::string& shown, std::optional<double> value, UnitSystem to);
    void SetSystem(UnitSystem system) { m_system = system; }

    // What the layer keeps for a box, as plain data: a design file holds it,
    // so that a reopened design reads the same feet and switches back alike.
    struct Kept {
        std::string shown;     // the text the box was given
        std::string computed;  // the feet behind it
        std::optional<std::string> before;  // what it showed before a switch
        std::optional<double> value;        // a result's unrounded value, shown from it
    };
    // None when the box's texts are in feet as they stand.
    std::optional<Kept> KeptFor(const Field& field) const;
    // Keeps it again, as a design file gives it; only a length box keeps
    // anything.
    void Restore(const Field& field, const Kept& kept);
    // Keeps nothing for the box any more.
    void Forget(const Field& field);
    // Keeps what fresh keeps, and nothing else, in the storage this layer
    // already has: a batch gives every row the layer of a fresh page.
    void ResetTo(const BoxUnits& fresh);

private:
    // A page has a few dozen boxes: a short list, searched in place, costs
    // less than a tree of them, and a run that keeps nothing allocates nothing.
    Kept* Find(const Field& field);
    const Kept* Find(const Field& field) const;
    void Keep(const Field& field, Kept kept);
    // The box's entry, found or made, to be written over.
    Kept& Slot(const Field& field);

    UnitSystem m_system;
    // The first m_live entries are kept; those after them are storage only,
    // whose texts a later Keep writes over without allocating.
    std::vector<std::pair<const Field*, Kept>> m_kept;
    std::size_t m_live = 0;
};

// The text a computation reads for a length in feet: the shortest text that
// reads back as exactly that double.
std::string ComputationText(double feet);
