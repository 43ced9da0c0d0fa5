#!/usr/bin/env python3
"""Checks eq/ToneStackPolynomials.cpp against the text of Part 3.3, term by term.

Rebuilds every polynomial from the C++ code (not from its comments) and compares
sign, constant and monomial of each term, in order, with the Part.

usage: check_tone_stack_transcription.py SPEC_MD [TONE_STACK_POLYNOMIALS_CPP]
"""
import os
import re
import sys

here = os.path.dirname(os.path.abspath(__file__))
spec_path = sys.argv[1] if len(sys.argv) > 1 else '/work/shared/spec.md'
src_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', '..', 'eq', 'ToneStackPolynomials.cpp')
src = open(src_path, encoding='utf-8').read()
spec = open(spec_path, encoding='utf-8').read()
code_polys = []
cur = None
for line in src.split('\n'):
    code = line.split('//')[0].strip()
    m = re.match(r'x\.(d|n\[(\d)\]|m\[(\d)\]) = (.*)', code)
    if m:
        name = 'D' if m.group(1)=='d' else ('N'+m.group(2) if m.group(2) else 'M'+m.group(3))
        cur = [name, [m.group(4)]]
        code_polys.append(cur)
        continue
    if cur and code.startswith(('+','-')):
        cur[1].append(code)
def norm_code(parts):
    out=[]
    for i,p in enumerate(parts):
        p=p.rstrip(';').strip()
        sign=''
        if p[0] in '+-':
            sign=p[0]; p=p[1:].strip()
        f=p.split(' * ')
        if re.match(r'^[0-9.e-]+f$', f[0]):
            c=f[0][:-1]
            if c.endswith('.0'): c=c[:-2]
            f=[c]+f[1:]
        # r * r -> r²
        s='·'.join(f)
        s=s.replace('r·r','r²')
        out.append((sign or '+', s))
    return out
def norm_spec(expr):
    expr=expr.replace('−','-')
    toks=re.split(r' ([+-]) ',expr)
    out=[]
    f=toks[0]; sg='+'
    if f.startswith('-'): sg='-'; f=f[1:]
    out.append((sg,f))
    for i in range(1,len(toks),2): out.append((toks[i],toks[i+1]))
    return out
spec_polys=re.findall(r'^- (D|N\d|M\d) = (.*)$', spec, re.M)
assert len(spec_polys)==len(code_polys), (len(spec_polys), len(code_polys))
n=0
for (sn,se),(cn,cp) in zip(spec_polys, code_polys):
    a=norm_spec(se); b=norm_code(cp)
    assert sn==cn, (sn,cn)
    assert a==b, (sn, [ (x,y) for x,y in zip(a,b) if x!=y ][:3], len(a), len(b))
    n+=len(a)
print('OK', len(code_polys), 'polynomials', n, 'terms match the Part')
