#pragma once

#include <QHashFunctions>
#include <QString>
#include <cstdint>
#include <optional>

// The main window's designed controls that its logic addresses: those that
// DoLayout places, that show their help under the mouse or that take the
// focus. Each is known by the name the design gives it (controlName), which
// the widget showing it carries too. The members of a control array stand
// in a row, so that qsgControl(first, index) names the index-th of them.
enum class QsgControl : uint8_t {
    picSearchType,
    picOutput,
    picQSG_0,
    picQSG_1,
    LabInstruct_0,
    LabInstruct_1,
    LabInstruct_2,
    LabInstruct_3,
    LabInstruct_4,
    LabInstruct_5,
    labBackground_0,
    labBackground_1,
    labBackground_2,
    labBackground_3,
    labBackground_4,
    labBackground_5,
    optSelect_0,
    optSelect_1,
    optSelect_2,
    labQSGtitle_0,
    labQSGtitle_1,
    labQSGtitle_2,
    lstQSG_0,
    lstQSG_1,
    lstQSG_2,
    lstQSG_3,
    List1,
    Filter,
    Combo1,
    WizardResults,
    Helper,
    cmdOrder_1,
    cmdOrder_2,
    cmdProdPage_1,
    cmdProdPage_2,
    cmdHistory_0,
    cmdHistory_1,
    cmdHistory_2,
    optSearchType_0,
    optSearchType_1,
    chkProdTypes_0,
    chkProdTypes_1,
    chkProdTypes_2,
    chkProdTypes_3,
    chkProdTypes_4,
    chkProdTypes_5,
    chkProdTypes_6,
    chkProdTypes_7,
    chkProdTypes_8,
    chkProdTypes_9,
    chkProdTypes_10,
    chkProdTypes_11,
};

inline constexpr int kQsgControlCount = int(QsgControl::chkProdTypes_11) + 1;

// The index-th member of the control array that `first` begins.
constexpr QsgControl qsgControl(QsgControl first, int index)
{
    return static_cast<QsgControl>(static_cast<int>(first) + index);
}

// Whether `c` is one of the `count` members of the array that `first`
// begins; its index there in *index.
constexpr bool isMemberOf(QsgControl c, QsgControl first, int count, int *index = nullptr)
{
    const int i = static_cast<int>(c) - static_cast<int>(first);
    if (i < 0 || i >= count)
        return false;
    if (index)
        *index = i;
    return true;
}

// The design's name of a control: "lstQSG(0)", "Filter".
QString controlName(QsgControl c);
// The control of that name; none for a name the design does not give.
std::optional<QsgControl> controlNamed(const QString &name);

inline size_t qHash(QsgControl c, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<unsigned>(c), seed);
}
