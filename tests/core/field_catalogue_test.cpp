// The catalogue's orders: each page exchanges every box once, in the order
// of its exchange table, and lists exactly the boxes an action writes as its
// results.
#include "core/fields/control_ids.h"
#include "core/fields/field_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace res;

template <class Record>
std::vector<int> ExchangedControls(const std::vector<RecordField<Record>>& fields)
{
    std::vector<int> ids;
    for (const RecordField<Record>* f : InExchangeOrder(fields))
        ids.push_back(f->controlId);
    return ids;
}

TEST(FieldCatalogue, ExchangesInTheOrderOfTheExchangeTables)
{
    EXPECT_EQ(ExchangedControls(CurveFields()),
              (std::vector<int>{kCurveLengthBox, kCentralAngleBox, kOffTrackingBox, kEffectiveLengthBox, kLength1Box,
                                kLength3Box, kLength2Box, kMaxLaneWidthBox, kRadiusBox, kTractorTrailerButton,
                                kBacksightAzimuthBox, kForesightAzimuthBox}));
    EXPECT_EQ(ExchangedControls(DipFields()),
              (std::vector<int>{kApproachDistanceBox, kApproachGradeBox, kTangentDistanceBox, kChordLengthBox,
                                kDipDepthBox, kDesignGradeBox, kReverseSlopeDistanceBox, kReverseGradeBox,
                                kActualDipDepthBox, kVariableDesign1Button, kContactDistanceBox, kMinClearanceBox,
                                kVehicleClearanceBox, kVehicleLengthBox, kCutDepthBox}));
}

// A box added to a table and left out of an order would be neither
// exchanged nor reported.
template <class Record>
void ExpectEveryFieldOrdered(const std::vector<RecordField<Record>>& fields)
{
    const auto& exchanged = InExchangeOrder(fields);
    const auto& results = Results(fields);
    for (const RecordField<Record>& f : fields) {
        EXPECT_EQ(std::count(exchanged.begin(), exchanged.end(), &f), 1) << f.key << " is exchanged once";
        EXPECT_EQ(std::count(results.begin(), results.end(), &f), f.result ? 1 : 0) << f.key;
        EXPECT_EQ(f.result, f.value != nullptr) << f.key << ": a result keeps the value behind its text";
    }
    EXPECT_EQ(exchanged.size(), fields.size());
}

TEST(FieldCatalogue, OrdersEveryFieldOnce)
{
    ExpectEveryFieldOrdered(CurveFields());
    ExpectEveryFieldOrdered(DipFields());
}

}  // namespace
