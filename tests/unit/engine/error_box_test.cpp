// The error box text: a full stop after messages whose last character sorts
// after one.
#include "engine/error_box.h"

#include <gtest/gtest.h>

TEST(ErrorBoxText, AppendsAFullStopAfterCharactersAboveIt) {
    struct Case {
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {"Datei nicht gefunden", "Datei nicht gefunden."},
        {"Bitmap ist ungültig", "Bitmap ist ungültig."},
        {"Done.", "Done."},
        {"list (12)", "list (12)"},
        {"ends in a dash -", "ends in a dash -"},
        {"x/", "x/."},
        {"größe ö", "größe ö."},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_box_text(c.message), c.text);
    }
}
