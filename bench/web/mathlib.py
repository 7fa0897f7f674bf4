"""Counts, per function, the results of bench/web/mathlib.cpp that differ
between two builds: mathlib.py NATIVE.txt WEB.txt"""
import sys


def read(path):
    with open(path) as file:
        names = file.readline().split()
        return names, [[float.fromhex(word) for word in line.split()] for line in file]


names, native = read(sys.argv[1])
_, web = read(sys.argv[2])
print(f"results that differ in the last bits, native against WebAssembly ({len(native)} arguments):")
for column, name in enumerate(names):
    differ = sum(1 for a, b in zip(native, web) if a[column] != b[column])
    print(f"  {name:17} {differ:6d}  ({100 * differ / len(native):.3f} %)")
