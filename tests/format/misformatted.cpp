// A source the formatter would change: the format check must reject it.
// It is never built.
int   misformatted( int a,int b ) { if(a>b) return a; else return b; }
