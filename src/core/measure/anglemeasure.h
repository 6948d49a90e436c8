#pragma once

struct FormState;
class Readouts;

// Directions at every corner of ABCD and the four interior angles into rows 0..3; D is shown
// as the remainder that makes 360.
void MeasureQuadAngles(FormState &s, Readouts &out);

// Directions at every corner of PQR and the three outside angles into rows 4..6; R is shown
// as the remainder that makes 900.
void MeasureTriAngles(FormState &s, Readouts &out);
