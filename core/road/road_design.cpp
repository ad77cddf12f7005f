/*
 * Turns a Road into the DesignRoad that a design file holds, and back again. Going out, it keeps
 * what the rows were computed from (their cells or their curve), the vehicle, the notes and the
 * outline of the alignments, but no results. Coming back, rows and notes are rebuilt first, then
 * shared out among the alignments by the saved counts, and ComputeRoad runs last. That sharing
 * goes by position alone, so the order of rows and notes must survive the trip unchanged.
 */
#include "core/road/road_design.h"

DesignRoad DesignRoadOf(const Road& road, std::optional<std::size_t> chosenRow)
{
    DesignRoad design;
    design.source = road.name;
    design.kind = road.source == RoadSource::LandXml ? "landxml" : "csv";
    const RoadVehicle& vehicle = road.settings.vehicle;
    design.vehicle = vehicle.lengths.type;
    design.length1 = vehicle.lengths.length1;
    design.length2 = vehicle.lengths.length2;
    design.length3 = vehicle.lengths.length3;
    if (!vehicle.designVehicle.empty())
        design.designVehicle = vehicle.designVehicle;
    for (const RoadNote& note : road.notes)
        design.notes.push_back(note.text);
    for (const RoadRow& row : road.rows) {
        DesignRoadRow kept;
        if (row.inputs.curve) {
            const AlignmentCurve& curve = *row.inputs.curve;
            // Filled by position, so the values must stay in the order of the fields of Curve. The
            // azimuth is worked out here, and RoadOfDesign puts it back as inAzimuth.
            kept.curve = DesignRoadRow::Curve{row.alignment, row.name,        curve.pcStation, curve.radius,
                                              curve.centralAngle, curve.length, curve.turnsRight,
                                              IncomingAzimuth(curve)};
        } else {
            // One cellUnits serves the whole design and goes back to each cell row, so the rows of
            // a road must share one unit system.
            design.cellUnits = row.inputs.units;
            kept.cells = row.inputs.cells;
            SortRoadCells(kept.cells);
            kept.station = row.inputs.station;
            kept.columns = row.columns;
            kept.refusal = row.inputs.refusal;
        }
        design.rows.push_back(std::move(kept));
    }
    // The layout the rows do not hold, for the road's plan in the file's grid.
    for (const Alignment& alignment : road.alignments)
        design.alignments.push_back({alignment.name, alignment.units, alignment.startStation, alignment.length,
                                     alignment.curves.size(), alignment.notes.size(), alignment.elements});
    // Rows count from 1: with 5 rows, 1 to 5 are kept, while 0 or 6 leaves the design with no
    // chosen row.
    if (chosenRow && *chosenRow >= 1 && *chosenRow <= road.rows.size())
        design.chosenRow = chosenRow;
    return design;
}

Road RoadOfDesign(const DesignRoad& design, UnitSystem units, bool simulate, const VehicleCatalogue* vehicles)
{
    Road road;
    road.name = design.source;
    // Any kind other than "landxml" opens as a CSV road.
    road.source = design.kind == "landxml" ? RoadSource::LandXml : RoadSource::Csv;
    RoadSettings settings;
    settings.units = units;
    settings.simulate = simulate;
    settings.vehicles = vehicles;
    settings.vehicle.lengths = {design.vehicle, design.length1, design.length2, design.length3};
    settings.vehicle.designVehicle = design.designVehicle.value_or(std::string());
    road.settings = settings;
    for (const std::string& note : design.notes)
        road.notes.push_back({std::string(), note});
    for (const DesignRoadRow& kept : design.rows) {
        RoadRow row;
        // Taken before the row is added, so the first row gets number 1.
        row.number = road.rows.size() + 1;
        if (kept.curve) {
            const DesignRoadRow::Curve& c = *kept.curve;
            AlignmentCurve curve;
            curve.name = c.name;
            curve.pcStation = c.pcStation;
            curve.radius = c.radius;
            curve.centralAngle = c.centralAngle;
            curve.length = c.length;
            curve.turnsRight = c.turnsRight;
            curve.inAzimuth = c.inAzimuth;
            row.alignment = c.alignment;
            row.name = c.name;
            row.inputs.curve = curve;
        } else {
            row.inputs.cells = kept.cells;
            row.inputs.station = kept.station;
            row.inputs.units = design.cellUnits;
            row.columns = kept.columns;
            row.inputs.refusal = kept.refusal;
        }
        road.rows.push_back(std::move(row));
    }
    // Each alignment again, its curves and notes those of the rows and notes
    // in its turn, as the LandXML file gave them.
    std::size_t curve = 0, note = 0;
    for (const DesignRoadAlignment& kept : design.alignments) {
        Alignment alignment;
        alignment.name = kept.name;
        alignment.units = kept.units;
        alignment.startStation = kept.startStation;
        alignment.length = kept.length;
        alignment.elements = kept.elements;
        // The index carries on from one alignment to the next: with counts 2 and 3, the first
        // takes rows 0 and 1, the second rows 2 to 4. The second test stops a count that is larger
        // than the rows left.
        for (std::size_t i = 0; i < kept.curves && curve < road.rows.size(); ++i, ++curve)
            alignment.curves.push_back(road.rows[curve].inputs.curve.value_or(AlignmentCurve()));
        for (std::size_t i = 0; i < kept.notes && note < road.notes.size(); ++i, ++note) {
            road.notes[note].alignment = kept.name;
            alignment.notes.push_back(road.notes[note].text);
        }
        road.alignments.push_back(std::move(alignment));
    }
    // Until this call the rows hold inputs only, so it must follow the loop that fills them.
    ComputeRoad(road, settings);
    return road;
}
