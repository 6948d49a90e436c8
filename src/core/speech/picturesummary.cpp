#include "core/speech/picturesummary.h"

#include "core/figure/formstate.h"

#include <vector>

std::string PictureSummary(const FormState &s, int linesShown, bool ink)
{
    std::vector<std::string> parts;
    parts.push_back(s.LineMode == 1 ? "道具 直線" : s.MemoMode == 1 ? "道具 メモ" : "道具 なし");
    if (s.AuxMode == 2)
        parts.push_back("補助線Ａ 表示");
    else if (s.AuxMode == 1)
        parts.push_back("補助線B 表示");
    parts.push_back("直線 " + std::to_string(linesShown) + "本");
    parts.push_back(s.GridShown == 1 ? "方眼 表示" : "方眼 非表示");
    parts.push_back(ink ? "メモ あり" : "メモ なし");
    std::string summary;
    for (const std::string &part : parts)
        summary += (summary.empty() ? "" : "、") + part;
    return summary + "。";
}
