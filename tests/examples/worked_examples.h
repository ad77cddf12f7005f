#pragma once

#include "core/curve/curve_record.h"
#include "core/dip/dip_record.h"
#include "core/units/unit_system.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The worked examples every front end must reproduce: what is typed (by
// trelvik-calc's option names, which name the catalogue's fields), and every
// text the result boxes then show and every message, in order.
struct WorkedExample {
    enum class Action { CurveApply, DipApply, DipCheck };

    const char* name;
    Action action;
    std::vector<std::pair<std::string, std::string>> typed;   // option, text
    std::vector<std::pair<std::string, std::string>> shown;   // result key, text
    std::vector<std::string> messages;
    UnitSystem units = UnitSystem::UsCustomary;  // of what is typed and shown

    // The command line of trelvik-calc for it, without the program's name.
    std::vector<std::string> Arguments() const;
};

// Tests name a failing example by its name.
inline void PrintTo(const WorkedExample& example, std::ostream* os) { *os << example.name; }

const std::vector<WorkedExample>& WorkedExamples();
// The same examples typed in metres as a user would (each length rounded to
// 0.01 m), with what the boxes then show in metric.
const std::vector<WorkedExample>& MetricWorkedExamples();
const WorkedExample& FindWorkedExample(const std::string& name);

// The record of a fresh page with the example typed into it, as the boxes
// hold it before Apply (an Ideal Design example has its grades filled);
// lengths typed in metres are held in feet.
CurveRecord TypedCurve(const WorkedExample& example);
DipDesignRecord TypedDip(const WorkedExample& example);

// The first worked curve: a tractor-trailer of 15 and 40 ft on a 200 ft
// curve between azimuths 90 and 315.
inline CurveRecord FirstWorkedCurve() { return TypedCurve(FindWorkedExample("tractor_trailer")); }
