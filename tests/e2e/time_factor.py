"""How much slower than a quiet machine this one may be: every deadline of
the end-to-end and page tests is stretched by QUARVELLE_E2E_TIME_FACTOR (the
sanitizer preset sets 5). The waits end on their events, so a large factor
costs nothing when all goes well.

    python3 time_factor.py SECONDS    prints SECONDS stretched, for shell scripts
"""
import os
import sys

SLOWER = float(os.environ.get("QUARVELLE_E2E_TIME_FACTOR") or "1")


def seconds(base):
    return base * SLOWER


if __name__ == "__main__":
    print(seconds(float(sys.argv[1])))
