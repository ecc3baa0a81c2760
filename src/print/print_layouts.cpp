#include "print/print_layouts.h"

#include "print/envelope_insert.h"
#include "print/one_record_report.h"
#include "print/one_sheet_ra_labels.h"
#include "print/print_commands.h"
#include "print/standard_labels.h"

namespace recordia {

namespace {

// A special label with the header of the return-address label type given (0 none, 1 small,
// 2 large, 3 blank), which the label printer reads from the state.
template <int RaLabelType>
void special_label_of_type(PrinterPort& printer, State& state, std::string_view) {
  state.ra_label_type = RaLabelType;
  print_special_label(printer, state);
}

template <FixedLabel Layout>
void fixed_label(PrinterPort& printer, State& state, std::string_view) {
  print_fixed_label(printer, state, Layout);
}

template <SheetBorder Border>
void one_sheet_ra_label(PrinterPort& printer, State& state, std::string_view) {
  print_one_sheet_ra_label(printer, state, Border);
}

void one_record_report(PrinterPort& printer, State& state, std::string_view today) {
  print_one_record_report(printer, state, state.shown_record_number(), today);
}

void envelope_insert(PrinterPort& printer, State& state, std::string_view) {
  print_insert(printer, state);
}

constexpr PrintoutKind kLabels = PrintoutKind::Labels;

const PrintLayout kPrintLayouts[] = {
    {'A',
     kLabels,
     {16, 43, Colours::HighlightOnFrame, "[PA] 4x1.5 Blank return addr. labels "},
     special_label_of_type<1>},
    {'B',
     kLabels,
     {17, 43, Colours::HighlightOnFrame, "[PB] 4x3 Bordered return addr.labels "},
     special_label_of_type<2>},
    {'S',
     kLabels,
     {18, 43, Colours::HighlightOnFrame, "[PS] Special labels per label  setup "},
     special_label_of_type<0>},
    {'X',
     kLabels,
     {19, 43, Colours::HighlightOnFrame, "[PX] 4x3 Blank return address labels "},
     special_label_of_type<3>},
    {'R',
     PrintoutKind::Report,
     {20, 43, Colours::Reverse, "[PR] Print 1 sheet,  1-record report "},
     one_record_report},
    {'I',
     PrintoutKind::EnvelopeInserts,
     {21, 43, Colours::Reverse, "[PI] Print #10 window envel.  insert "},
     envelope_insert},
    {'L',
     kLabels,
     {22, 43, Colours::Reverse, "[PL] 5/10  3.5x1                 ANY "},
     fixed_label<FixedLabel::PL>},
    {'8',
     kLabels,
     {23, 43, Colours::Reverse, "[P8] 6/10  3.5x1  8LPI           ANY "},
     fixed_label<FixedLabel::P8>},
    {'H',
     kLabels,
     {24, 43, Colours::Reverse, "[PH] 6/17  3.5x1  8LPI           IBM "},
     fixed_label<FixedLabel::PH>},
    {'Z',
     kLabels,
     {16, 21, Colours::Reverse, "[PZ] 1 Sheet  RA-NON  "},
     one_sheet_ra_label<SheetBorder::Asterisks>},
    {'C',
     kLabels,
     {17, 21, Colours::Reverse, "[PC] 1 Sheet  RA-COM  "},
     one_sheet_ra_label<SheetBorder::BlockGraphic>},
    {'J',
     kLabels,
     {18, 21, Colours::Reverse, "[PJ] 5/10  4x1.5 ANY  "},
     fixed_label<FixedLabel::PJ>},
    {'K',
     kLabels,
     {19, 21, Colours::Reverse, "[PK] 6/10  4x1.5 ANY  "},
     fixed_label<FixedLabel::PK>},
    {'N',
     kLabels,
     {20, 21, Colours::Reverse, "[PN] 5/17  4x1.5 130  "},
     fixed_label<FixedLabel::PN>},
    {'7',
     kLabels,
     {21, 21, Colours::Reverse, "[P7] 6/17  4x1.5 130  "},
     fixed_label<FixedLabel::P7>},
    {'M',
     kLabels,
     {22, 21, Colours::Reverse, "[PM] 5/17  4X1.5 IBM  "},
     fixed_label<FixedLabel::PM>},
    {'6',
     kLabels,
     {23, 21, Colours::Reverse, "[P6] 6/17  4x1.5 IBM  "},
     fixed_label<FixedLabel::P6>},
    {'Q',
     kLabels,
     {24, 21, Colours::Reverse, "[PQ] 5/17  3.5x1 IBM  "},
     fixed_label<FixedLabel::PQ>},
};

}  // namespace

std::span<const PrintLayout> print_layouts() { return kPrintLayouts; }

const PrintLayout* find_print_layout(char key) {
  for (const PrintLayout& layout : kPrintLayouts)
    if (layout.key == key) return &layout;
  return nullptr;
}

}  // namespace recordia
