#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarvelle {

// What the core decides that the tests check the faces against, as one JSON
// object: the layout (as the page takes it), the key script's letters, the
// quit key, and for each query asked the core's answer:
//
//     scale=S              every part's box placed at scale S
//     screen=WxH           the full screen's placement, with its quit key
//     fit=WxH,FxG,S[,P]    the scale a window asked at S opens at in a work
//                          area W × H with a frame F × G (P pixels a scale)
//     ratio=R              the surface's device mapping at ratio R and the
//                          grid's bands in it
//     room=WxH,R[,bar]     the page's window in a browser's room at ratio R,
//                          with the lesson panel beside it (barD: a bar
//                          D high where it stands below)
//     panel=WxH,R,SCRIPT[,bar]
//                          the lesson panel in that room after the script
//     paper=R,SCRIPT       the lesson panel on the printed sheet after the
//                          script, its numbers on the plane at ratio R
//     lesson=SCRIPT        what the window shows and says at the start and
//                          after each key,
//                          the plane as described, the formula as read
//
// Nothing, with a reason in `error`, when a query cannot be read.
std::optional<std::string> coreFacts(const std::vector<std::string_view> &queries, std::string &error);

} // namespace quarvelle
