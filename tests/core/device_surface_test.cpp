#include "plot/device_surface.h"

#include <doctest.h>

using namespace quarvelle;

namespace {

// A face whose room for a picture runs out when told, counting what it is asked.
class Face final : public DeviceSurface {
public:
    Face(double ratio, bool roomRunsOut)
        : DeviceSurface(100, ratio)
        , roomRunsOut(roomRunsOut)
    {
        redrawAt(ratio);
    }

    bool roomRunsOut;
    int roomSide = 0;  // the side of the picture it has room for, 0 for none
    int pictures = 0;  // pictures started
    int strokesOn = 0; // strokes drawn on the current picture

protected:
    bool makeRoom(int side) override
    {
        if (roomRunsOut)
            return false;
        roomSide = side;
        return true;
    }
    void startPicture() override
    {
        ++pictures;
        strokesOn = 0;
    }
    void drawn(const Stroke &) override { ++strokesOn; }
};

void drawTwoLines(Face &face)
{
    face.line({0, 0}, {20, 20});
    face.line({0, 20}, {20, 0});
}

} // namespace

TEST_CASE("a new ratio without room keeps the mapping in step with the picture, and is tried again")
{
    Face face(1.0, false);
    drawTwoLines(face);
    face.roomRunsOut = true;
    CHECK_FALSE(face.setDevicePixelRatio(2.0));
    CHECK(face.mapping().devicePixelRatio() == 1.0);
    CHECK(face.mapping().deviceSide() == face.roomSide);
    CHECK(face.pictures == 1);
    CHECK_FALSE(face.catchUp());

    face.roomRunsOut = false;
    CHECK(face.catchUp());
    CHECK(face.mapping().devicePixelRatio() == 2.0);
    CHECK(face.mapping().deviceSide() == 200);
    CHECK(face.roomSide == 200);
    CHECK(face.pictures == 2);
    CHECK(face.strokesOn == 2);

    // In step again: the same ratio asked again draws nothing anew.
    CHECK(face.setDevicePixelRatio(2.0));
    CHECK(face.catchUp());
    CHECK(face.pictures == 2);
}

TEST_CASE("without room for a first picture, the ratio it started at is tried again")
{
    Face face(1.5, true);
    drawTwoLines(face);
    CHECK(face.roomSide == 0);
    CHECK_FALSE(face.setDevicePixelRatio(1.5));

    face.roomRunsOut = false;
    CHECK(face.setDevicePixelRatio(1.5));
    CHECK(face.roomSide == 150);
    CHECK(face.mapping().deviceSide() == 150);
    CHECK(face.strokesOn == 2);
}
