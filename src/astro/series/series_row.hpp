#pragma once
// One coefficient row of the analytic Sun and planet series.

namespace qv {

// (I1, I, IT; DLC, DLS, DRC, DRS, DBC, DBS): I1 the multiple of the body's own mean anomaly, I the
// entry of the group's perturber table, IT 0 for a periodic row and k > 0 for the k-th secular row
// after it (the previous argument times T once more); cosine and sine factors of the longitude and
// latitude (arcseconds) and of the radius (in the body's radius unit).
struct SeriesRow
{
    int i1;
    int i;
    int it;
    double dlc, dls;
    double drc, drs;
    double dbc, dbs;
};

} // namespace qv
