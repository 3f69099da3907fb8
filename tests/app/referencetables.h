// Reference tables for the determination of relevés by the tests of the main window.
#pragma once

// Units U1 (reference relevés 1 and 2) and U2 (3), covers in percent. Each relevé of the small
// survey table of the tests has one best reference relevé by Jaccard, so that no random choice
// among equal values enters a run.
inline constexpr const char *UniqueBestReferenceText = "T\tEinheit\t\tU1\tU1\tU2\n"
                                                       "I\tCode\t\t11\t12\t21\n"
                                                       "A\tFagus sylvatica\t\t40\t20\t\n"
                                                       "A\tOxalis acetosella\t\t10\t\t\n"
                                                       "A\tCarex flava\t\t\t\t50\n"
                                                       "A\tPoa annua\t\t\t5\t10\n"
                                                       "A\tJuncus effusus\t\t\t\t30\n"
                                                       "A\tDactylis glomerata\t\t\t10\t\n"
                                                       "A\tMolinia caerulea\t\t\t\t10\n";
