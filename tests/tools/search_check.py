#!/usr/bin/env python3
"""Every pdftotext word of three or more letters is found by `wrtprobe search
--case --words` on its page with a hit box overlapping the word (IoU > 0.5).

usage: search_check.py WRTPROBE FILE [LIMIT]
"""
import subprocess,re,json,sys
probe,path=sys.argv[1],sys.argv[2]
out=subprocess.run(["pdftotext","-bbox",path,"-"],capture_output=True,text=True).stdout
words=[];page=0
for l in out.splitlines():
    if "<page " in l: page+=1
    m=re.search(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>',l)
    if m and re.fullmatch(r"[A-Za-z]{3,}",m.group(5)): words.append((page,m.group(5),[float(m.group(i)) for i in range(1,5)]))
def iou(a,b):
    ix=max(0,min(a[2],b[2])-max(a[0],b[0])); iy=max(0,min(a[3],b[3])-max(a[1],b[1]))
    i=ix*iy; u=(a[2]-a[0])*(a[3]-a[1])+(b[2]-b[0])*(b[3]-b[1])-i
    return i/u if u>0 else 0
cache={}
ok=0;bad=[]
for p,w,box in words[:int(sys.argv[3]) if len(sys.argv)>3 else 10**9]:
    if w not in cache:
        r=subprocess.run([probe,"search",path,w,"--case","--words"],capture_output=True,text=True).stdout
        cache[w]=[json.loads(x) for x in r.splitlines() if x.startswith("{")]
    if any(h["page"]==p and iou(h["rect"],box)>0.5 for h in cache[w]): ok+=1
    else: bad.append((p,w))
print(path.split("/")[-1],"found %d/%d"%(ok,len(words[:int(sys.argv[3]) if len(sys.argv)>3 else 10**9])),bad[:8])
